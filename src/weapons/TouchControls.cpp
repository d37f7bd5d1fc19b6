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

constexpr float kPressedShade = 0.85f;  // a pressed face darkens by 15 %
constexpr float kHeldStickAlpha = 0.8f, kHeldKnobAlpha = 0.95f;  // the stick is clear while the thumb is on it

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
  if (!adopt()) return;
  putFirst();
  showOrHide();
}

void TouchControls::OnDisable() {
  if (root_ && root_->activeSelf()) showOrHide();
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

// The controls are nodes of the HUD's screen (its file places and styles them): each is found by
// name under "TouchControls" beside the HUD panel, its face's colour kept as its colour at rest.
TouchControls::Control TouchControls::find(eng::GameObject* root, const char* path, bool pressable, bool& complete) {
  Control c;
  eng::GameObject* o = root->FindChild(path);
  c.face = o ? o->GetComponent<eng::Image>() : nullptr;
  if (pressable && o) c.area = o->GetComponent<eng::TouchArea>();
  if (!c.face || (pressable && !c.area)) {
    eng::Debug::LogError(std::string("TouchControls: the HUD's screen has no ") + (pressable ? "touch control " : "picture ") + path +
                         " under TouchControls");
    complete = false;
    return c;
  }
  c.color = c.face->color;
  return c;
}

eng::Text* TouchControls::findText(eng::GameObject* root, const char* path, bool& complete) {
  eng::GameObject* o = root->FindChild(path);
  auto* text = o ? o->GetComponent<eng::Text>() : nullptr;
  if (!text) {
    eng::Debug::LogError(std::string("TouchControls: the HUD's screen has no text ") + path + " under TouchControls");
    complete = false;
  }
  return text;
}

bool TouchControls::adopt() {
  eng::GameObject* root = panel->parent()->FindChild("TouchControls");
  if (!root || root->parent() != panel->parent()) {
    eng::Debug::LogError("TouchControls on " + gameObject()->name() + ": the HUD's screen has no TouchControls beside its panel");
    return false;
  }
  bool complete = true;
  lookArea_ = find(root, "LookArea", true, complete);
  moveZone_ = find(root, "MoveZone", true, complete);
  stickBase_ = find(root, "MoveZone/MoveStickBase", false, complete);
  stickKnob_ = find(root, "MoveZone/MoveStickBase/MoveStickKnob", false, complete);
  jump_ = find(root, "JumpButton", true, complete);
  grenade_ = find(root, "GrenadeThrow", true, complete);
  fire_ = find(root, "FireButton", true, complete);
  reload_ = find(root, "ReloadButton", true, complete);
  switch_ = find(root, "SwitchWeapon", true, complete);
  grenadeCount_ = findText(root, "GrenadeThrow/GrenadeCount", complete);
  weaponLabel_ = findText(root, "SwitchWeapon/WeaponLabel", complete);
  ammoText_ = findText(root, "SwitchWeapon/AmmoText", complete);
  if (!complete) {
    root->SetActive(false);
    return false;
  }
  stickHome_ = rectOf(stickBase_.face->gameObject())->anchoredPosition;
  root_ = root;
  return true;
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
    ring->anchoredPosition = stickHome_;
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
  stickBase_.face->color.w = held ? kHeldStickAlpha : stickBase_.color.w;
  stickKnob_.face->color.w = held ? kHeldKnobAlpha : stickKnob_.color.w;
}
