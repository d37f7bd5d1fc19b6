// The on-screen stick, look surface and action buttons of a hunt.
#include "weapons/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/kit/PlayerWalker.h"
#include "platform/kit/WeaponManager.h"
#include "platform/log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchArea.h"
#include "shared/LocalizationManagers.h"

namespace {

using eng::Vec2;
using eng::Vec4;

// The palette of the HUD: secondary and primary faces, a little see-through over the world.
const Vec4 kSecondary{0.208f, 0.314f, 0.247f, 0.85f};
const Vec4 kPrimary{0.949f, 0.549f, 0.157f, 0.9f};
const Vec4 kStickBase{0.141f, 0.212f, 0.176f, 0.4f};
const Vec4 kStickKnob{0.945f, 0.957f, 0.925f, 0.4f};
const Vec4 kText{0.945f, 0.957f, 0.925f, 1.0f};
const Vec4 kInvisible{0.0f};
constexpr float kPressedShade = 0.85f;  // a pressed face darkens by 15 %

eng::RectTransform* rectOf(eng::GameObject* o) {
  auto* rt = o->GetComponent<eng::RectTransform>();
  return rt ? rt : o->AddComponent<eng::RectTransform>();
}

void stretch(eng::RectTransform* rt, Vec2 min, Vec2 max, Vec2 insetMin = Vec2(0.0f), Vec2 insetMax = Vec2(0.0f)) {
  rt->anchorMin = min;
  rt->anchorMax = max;
  rt->pivot = Vec2(0.5f);
  rt->sizeDelta = -(insetMin + insetMax);
  rt->anchoredPosition = (insetMin - insetMax) * 0.5f;
}

eng::Text* caption(eng::Engine& e, const char* name, eng::GameObject* parent, const std::string& text, int size) {
  eng::GameObject* o = e.CreateObject(name, parent);
  stretch(rectOf(o), Vec2(0.0f), Vec2(1.0f));
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = kText;
  t->alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

std::string weaponName(const eng::GameObject& weapon) {
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  const auto value = tables ? tables->GetValue(weapon.name()) : std::nullopt;
  return value && !value->empty() ? *value : weapon.name();
}

}  // namespace

void TouchControls::Start() {
  if (!panel || !panel->parent()) {
    eng::Debug::LogError("TouchControls on " + gameObject()->name() + ": no HUD panel on a canvas to put the controls beside");
    return;
  }
  build();
  putFirst();
  showOrHide();
}

void TouchControls::Update() {
  if (!root_) return;
  showOrHide();
  if (!root_->activeSelf()) return;
  keepClearOfTheEdges();
  walk();
  look();
  fire();
  buttons();
  showWeapon();
  tint();
}

// Offsets are inward from the anchored corner, in reference units, as the HUD's layout gives them.
TouchControls::Control TouchControls::control(const char* name, eng::GameObject* parent, Vec2 anchor, Vec2 offset,
                                              Vec2 size, Vec4 color, const char* text, bool pressable) {
  eng::GameObject* o = engine().CreateObject(name, parent);
  auto* rt = rectOf(o);
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = Vec2(anchor.x > 0.5f ? -offset.x : offset.x, anchor.y > 0.5f ? -offset.y : offset.y);
  rt->sizeDelta = size;
  Control c;
  c.face = o->AddComponent<eng::Image>();
  c.face->color = c.color = color;
  if (pressable) c.area = o->AddComponent<eng::TouchArea>();
  if (text && *text) caption(engine(), "Icon", o, text, static_cast<int>(size.y * 0.4f));
  return c;
}

void TouchControls::build() {
  eng::Engine& e = engine();
  // Beside the HUD panel on its canvas, covering the whole screen whatever the panel's own size.
  eng::GameObject* root = e.CreateObject("TouchControls", panel->parent());
  stretch(rectOf(root), Vec2(0.0f), Vec2(1.0f));
  root_ = root;

  const Vec2 bottomLeft(0.0f, 0.0f), bottomRight(1.0f, 0.0f);
  // Drawn first, so everything else is over it.
  lookArea_ = control("LookArea", root, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), kInvisible, nullptr);
  stretch(rectOf(lookArea_.area->gameObject()), Vec2(0.5f, 0.0f), Vec2(1.0f, 1.0f));
  lookArea_.area->surface = true;
  moveZone_ = control("MoveZone", root, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), kInvisible, nullptr);
  stretch(rectOf(moveZone_.area->gameObject()), Vec2(0.0f, 0.0f), Vec2(0.4f, 1.0f), Vec2(0.0f), Vec2(0.0f, 200.0f));
  moveZone_.area->surface = true;

  // The stick is a picture only: the zone around it takes the thumb.
  stickBase_ = control("MoveStickBase", moveZone_.area->gameObject(), bottomLeft, kStickHome, Vec2(208.0f), kStickBase,
                       nullptr, false);
  stickKnob_ = control("MoveStickKnob", stickBase_.face->gameObject(), Vec2(0.5f), Vec2(0.0f), Vec2(88.0f), kStickKnob, nullptr,
                       false);

  jump_ = control("JumpButton", root, bottomRight, Vec2(48.0f, 232.0f), Vec2(96.0f), kSecondary, "▲");
  grenade_ = control("GrenadeThrow", root, bottomRight, Vec2(232.0f, 176.0f), Vec2(88.0f), kSecondary, "●");
  grenadeCount_ = caption(e, "GrenadeCount", grenade_.area->gameObject(), "0", 20);
  auto* badge = rectOf(grenadeCount_->gameObject());
  badge->anchorMin = badge->anchorMax = badge->pivot = Vec2(1.0f);
  badge->anchoredPosition = Vec2(0.0f);
  badge->sizeDelta = Vec2(32.0f);
  fire_ = control("FireButton", root, bottomRight, Vec2(64.0f, 64.0f), Vec2(144.0f), kPrimary, "◎");
  reload_ = control("ReloadButton", root, bottomRight, Vec2(232.0f, 40.0f), Vec2(88.0f), kSecondary, "↻");
  switch_ = control("SwitchWeapon", root, bottomRight, Vec2(344.0f, 32.0f), Vec2(240.0f, 64.0f), kSecondary, nullptr);
  weaponLabel_ = caption(e, "WeaponLabel", switch_.area->gameObject(), "", 22);
  ammoText_ = caption(e, "AmmoText", switch_.area->gameObject(), "", 20);
  auto* left = rectOf(weaponLabel_->gameObject());
  stretch(left, Vec2(0.0f), Vec2(0.62f, 1.0f));
  auto* right = rectOf(ammoText_->gameObject());
  stretch(right, Vec2(0.62f, 0.0f), Vec2(1.0f));
}

// The controls go under the HUD and everything drawn after it: the HUD panel and the widgets after
// it on the canvas are moved after the controls.
void TouchControls::putFirst() {
  eng::GameObject* canvas = panel->parent();
  if (!canvas) return;
  const std::vector<eng::GameObject*> siblings = canvas->children();
  auto hud = std::find(siblings.begin(), siblings.end(), panel.get());
  for (auto it = hud; it != siblings.end(); ++it) {
    if (*it == root_.get()) continue;
    (*it)->SetParent(nullptr, false);
    (*it)->SetParent(canvas, false);
  }
}

void TouchControls::showOrHide() {
  const bool wanted = panel && panel->activeInHierarchy() && (showWithoutTouch || eng::Input::touchSeen());
  if (root_->activeSelf() == wanted) return;
  if (!wanted) {
    for (Control* c : {&lookArea_, &moveZone_, &jump_, &grenade_, &fire_, &reload_, &switch_})
      if (c->area) c->area->cancel();
    if (walker) walker->SetWalkInput(Vec2(0.0f));
    if (weapons && firing_) weapons->ReleaseTrigger();
    firing_ = false;
  }
  root_->SetActive(wanted);
}

// On a long phone (18:9 and wider) a cut-out may sit at either side and a gesture bar at the
// bottom: the controls keep 64 units off the sides and 16 off the bottom there.
void TouchControls::keepClearOfTheEdges() {
  const float width = static_cast<float>(std::max(eng::Screen::width(), 1));
  const float height = static_cast<float>(std::max(eng::Screen::height(), 1));
  const bool longScreen = width / height >= 18.0f / 9.0f - 1e-3f;
  const Vec2 insetMin = longScreen ? Vec2(64.0f, 16.0f) : Vec2(0.0f);
  const Vec2 insetMax = longScreen ? Vec2(64.0f, 0.0f) : Vec2(0.0f);
  stretch(rectOf(root_.get()), Vec2(0.0f), Vec2(1.0f), insetMin, insetMax);
}

// The thumb's offset from where it went down, in units: a dead zone, then up to full speed at the
// stick's full travel. The knob follows it.
void TouchControls::walk() {
  eng::TouchArea& zone = *moveZone_.area;
  Vec2 offset(0.0f);
  if (zone.held()) {
    const Vec2 pixels = zone.position() - zone.pressPosition();
    offset = Vec2(pixels.x, -pixels.y) * unitsPerPixel();
    if (const float length = glm::length(offset); length > kStickTravel) offset *= kStickTravel / length;
  }
  rectOf(stickKnob_.face->gameObject())->anchoredPosition = offset;
  placeStick();
  const float length = glm::length(offset);
  const Vec2 direction = length > kStickDeadZone ? offset / length * ((length - kStickDeadZone) / (kStickTravel - kStickDeadZone)) : Vec2(0.0f);
  if (walker) walker->SetWalkInput(direction);
}

// The ring comes to the thumb where it went down (kept inside the zone) and goes home when let go.
void TouchControls::placeStick() {
  eng::TouchArea& zone = *moveZone_.area;
  eng::RectTransform* ring = rectOf(stickBase_.face->gameObject());
  if (!zone.pressed()) {
    ring->anchoredPosition = kStickHome;
    return;
  }
  if (!zone.pressedThisFrame()) return;
  const float scale = unitsPerPixel();
  const eng::Rect& area = zone.screenRect;
  const Vec2 size = Vec2(area.width, area.height) * scale;
  const Vec2 thumb = Vec2(zone.pressPosition().x - area.x, area.y + area.height - zone.pressPosition().y) * scale;
  const Vec2 half = ring->sizeDelta * 0.5f;
  ring->anchoredPosition = glm::clamp(thumb - half, Vec2(0.0f), glm::max(size - ring->sizeDelta, Vec2(0.0f)));
}

// A drag on the look surface, or one that started on the fire button, turns the view.
void TouchControls::look() {
  Vec2 travel(0.0f);
  for (const Control* c : {&lookArea_, &fire_}) travel += c->area->travel() * unitsPerPixel();
  if (walker && (travel.x != 0.0f || travel.y != 0.0f)) walker->AddLook(Vec2(travel.x, -travel.y) * kLookPerUnit);
}

// The canvas's scale, read off a button of a fixed size (the zones stretch with the screen).
float TouchControls::unitsPerPixel() const { return fire_.area->unitsPerPixel(); }

void TouchControls::fire() {
  if (!weapons) {
    if (!reportedMissing_) eng::Debug::LogError("TouchControls: no weapon manager, the fire button does nothing");
    reportedMissing_ = true;
    return;
  }
  eng::TouchArea& button = *fire_.area;
  if (button.pressedThisFrame()) weapons->PullTrigger(button.held());
  if (firing_ && !button.held()) weapons->ReleaseTrigger();
  firing_ = button.held();
}

void TouchControls::buttons() {
  if (jump_.area->pressedThisFrame() && walker) walker->Jump();
  if (!weapons) return;
  if (reload_.area->pressedThisFrame()) weapons->ReloadWeapon();
  if (grenade_.area->pressedThisFrame()) weapons->ThrowGrenade();
  if (switch_.area->releasedThisFrame() && switch_.area->screenRect.contains(switch_.area->position())) weapons->NextWeapon();
}

void TouchControls::showWeapon() {
  eng::kit::Weapon* weapon = weapons ? weapons->currentWeapon() : nullptr;
  const std::string name = weapon ? weaponName(*weapon->gameObject()) : "";
  const std::string rounds =
      weapon && !weapon->meleeSwing ? std::to_string(weapon->bulletsLeft) + "/" + std::to_string(weapon->ammo) : "";
  if (weaponLabel_->text != name) weaponLabel_->text = name;
  if (ammoText_->text != rounds) ammoText_->text = rounds;
  eng::kit::Weapon* grenades = weapons && weapons->grenadeIndex >= 0 &&
                                       weapons->grenadeIndex < static_cast<int>(weapons->weaponOrder.size())
                                   ? weapons->weaponOrder[weapons->grenadeIndex].get()
                                   : nullptr;
  const int left = grenades && grenades->haveWeapon ? std::max(grenades->bulletsLeft, 0) + std::max(grenades->ammo, 0) : 0;
  if (grenade_.area->gameObject()->activeSelf() != (left > 0)) grenade_.area->gameObject()->SetActive(left > 0);
  if (const std::string count = std::to_string(left); grenadeCount_->text != count) grenadeCount_->text = count;
}

void TouchControls::tint() {
  for (Control* c : {&jump_, &grenade_, &fire_, &reload_, &switch_}) {
    const bool down = c->area->pressed();
    c->face->color = down ? Vec4(eng::Vec3(c->color) * kPressedShade, c->color.w) : c->color;
  }
  // The stick is faint at rest and clear while the thumb is on it.
  const bool held = moveZone_.area->pressed();
  stickBase_.face->color.w = held ? 0.8f : kStickBase.w;
  stickKnob_.face->color.w = held ? 0.95f : kStickKnob.w;
}
