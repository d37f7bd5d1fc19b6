// The feedback widgets, placed on the 1280x720 reference canvas: the crosshair's marks at the
// middle, the radar at the top left under the health, the weapon's count at the bottom right next
// to the fire controls.
#include "content/hunting/HuntFeedbackHud.h"

#include <string>

#include "content/hunting/SceneKit.h"
#include "hunt/DamageIndicator.h"
#include "hunt/HitMarker.h"
#include "hunt/HitSpray.h"
#include "hunt/KillBounty.h"
#include "hunt/LowHealthWarning.h"
#include "hunt/Radar.h"
#include "hunt/ShownWithPanel.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/WeaponManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "weapons/AmmoCounter.h"

namespace content {
namespace {

using eng::Vec2;
using eng::Vec4;

const Vec4 kText{0.945f, 0.957f, 0.925f, 1.0f};
const Vec4 kWarning{0.898f, 0.282f, 0.302f, 1.0f};
const Vec4 kCoinGold{1.0f, 0.784f, 0.239f, 1.0f};
const Vec4 kPlate{0.141f, 0.212f, 0.176f, 0.7f};

// Anchor corners are fractions of the parent's rectangle, with (0, 0) at the bottom left and (1,
// 1) at the top right; the pivot is the widget's own point that is set there. Where min and max
// agree, the size given to placed() is the widget's own; where they differ, it is added to the
// parent's span, so kStretch with size 0 fills the parent.
struct Anchor {
  Vec2 min, max, pivot;
};
const Anchor kCentre{Vec2(0.5f), Vec2(0.5f), Vec2(0.5f)};
const Anchor kTopLeft{Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f)};
const Anchor kBottomRight{Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f)};
const Anchor kStretch{Vec2(0.0f), Vec2(1.0f), Vec2(0.5f)};

// Makes a panel and overwrites its whole rectangle; keepPlace comes last, when every field has its
// final value.
eng::GameObject* placed(eng::Engine& e, const std::string& name, eng::GameObject* parent, const Anchor& a, Vec2 at,
                        Vec2 size) {
  eng::GameObject* o = panel(e, name, parent);
  auto* rt = o->GetComponent<eng::RectTransform>();
  rt->anchorMin = a.min;
  rt->anchorMax = a.max;
  rt->pivot = a.pivot;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  keepPlace(o);
  return o;
}

eng::Image* block(eng::Engine& e, const std::string& name, eng::GameObject* parent, const Anchor& a, Vec2 at, Vec2 size,
                  Vec4 colour) {
  auto* image = placed(e, name, parent, a, at, size)->AddComponent<eng::Image>();
  image->color = colour;
  return image;
}

eng::Text* text(eng::Engine& e, const std::string& name, eng::GameObject* parent, const Anchor& a, Vec2 at, Vec2 size,
                int fontSize, Vec4 colour) {
  auto* t = placed(e, name, parent, a, at, size)->AddComponent<eng::Text>();
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = eng::TextAnchor::MiddleCenter;
  return t;
}

// Four bands along the edges, in top, bottom, left, right order.
std::array<eng::Ref<eng::Image>, 4> edgeBands(eng::Engine& e, eng::GameObject* parent, const std::string& name,
                                              float thickness, Vec4 colour) {
  eng::GameObject* group = placed(e, name, parent, kStretch, Vec2(0.0f), Vec2(0.0f));
  // The caller's alpha is dropped: kWarning comes in with 1 and its bands start at 0, so they stay
  // unseen until their alpha is raised.
  colour.w = 0.0f;
  // Each band's pivot lies on the edge it hugs, so its thickness grows inwards: a top band of 70
  // covers the uppermost 70 units across the full width.
  return {block(e, "Top", group, {Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1)}, Vec2(0.0f), Vec2(0.0f, thickness), colour),
          block(e, "Bottom", group, {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0)}, Vec2(0.0f), Vec2(0.0f, thickness), colour),
          block(e, "Left", group, {Vec2(0, 0), Vec2(0, 1), Vec2(0, 0.5f)}, Vec2(0.0f), Vec2(thickness, 0.0f), colour),
          block(e, "Right", group, {Vec2(1, 0), Vec2(1, 1), Vec2(1, 0.5f)}, Vec2(0.0f), Vec2(thickness, 0.0f), colour)};
}

void hitMarker(eng::Engine& e, eng::GameObject* root, eng::GameObject* widgets) {
  eng::GameObject* mark = placed(e, "HitMarker", widgets, kCentre, Vec2(0.0f), Vec2(80.0f));
  for (int i = 0; i < 4; ++i) {
    // Index 0 is the upper left, 1 the upper right, 2 the lower left and 3 the lower right.
    const float x = (i % 2 == 0) ? -1.0f : 1.0f, y = (i < 2) ? 1.0f : -1.0f;
    // On each axis a tick covers 21.5 to 30.5 and its tip 31 to 37, so the pair reads as one
    // diagonal stroke and stays inside the mark's half size of 40.
    block(e, "Tick" + std::to_string(i + 1), mark, kCentre, Vec2(26.0f * x, 26.0f * y), Vec2(9.0f), kText);
    block(e, "Tip" + std::to_string(i + 1), mark, kCentre, Vec2(34.0f * x, 34.0f * y), Vec2(6.0f), kText);
  }
  root->AddComponent<HitMarker>()->marker = mark;
}

void killBounty(eng::Engine& e, eng::GameObject* root, eng::GameObject* widgets) {
  auto* bounty = root->AddComponent<KillBounty>();
  // The label covers 36 to 76 above the middle, starting about where the hit mark's tips end.
  bounty->label = text(e, "KillBounty", widgets, kCentre, Vec2(0.0f, 56.0f), Vec2(200.0f, 40.0f), 30, kCoinGold);
}

// Two components watch the same hit points, each with its own set of edge bands: deep ones for a
// hit, narrower ones for low health. The player must be built already, as its pointers are copied
// here.
void damage(eng::Engine& e, eng::GameObject* root, eng::GameObject* widgets, const HuntPlayer& player) {
  auto* hurt = root->AddComponent<DamageIndicator>();
  hurt->view = player.view;
  hurt->player = player.hitPoints;
  hurt->edges = edgeBands(e, widgets, "DamageEdges", 70.0f, kWarning);
  eng::GameObject* arrow = placed(e, "DamageArrow", widgets, kCentre, Vec2(0.0f), Vec2(0.0f));
  // The pieces shrink from 30 to 8 to give the arrow its taper; all four are made at its centre,
  // and only their sizes are set here.
  const float sizes[] = {30.0f, 22.0f, 15.0f, 8.0f};
  for (int i = 0; i < 4; ++i)
    block(e, "Piece" + std::to_string(i + 1), arrow, kCentre, Vec2(0.0f), Vec2(sizes[i]), kWarning);
  hurt->arrow = arrow;

  auto* low = root->AddComponent<LowHealthWarning>();
  low->player = player.hitPoints;
  for (const eng::Ref<eng::Image>& band : edgeBands(e, widgets, "LowHealthEdges", 36.0f, {0.8f, 0.05f, 0.05f, 1.0f}))
    low->glows.push_back(band);
  // edgeBands returns only the images, so their group is reached through the first band's parent;
  // this holds as long as the bands hang directly under the group.
  low->warning = low->glows.front()->gameObject()->parent();
}

// `top` is a positive distance downwards, negated below because y grows upwards on the canvas.
void radar(eng::Engine& e, eng::GameObject* root, eng::GameObject* widgets, const HuntPlayer& player, float top) {
  constexpr float kSize = 136.0f;
  eng::GameObject* face = block(e, "Radar", widgets, kTopLeft, Vec2(24.0f, -top), Vec2(kSize), {0.05f, 0.09f, 0.07f, 0.55f})
                              ->gameObject();
  block(e, "Across", face, kCentre, Vec2(0.0f), Vec2(kSize - 8.0f, 1.0f), {0.6f, 0.75f, 0.65f, 0.35f});
  block(e, "Along", face, kCentre, Vec2(0.0f), Vec2(1.0f, kSize - 8.0f), {0.6f, 0.75f, 0.65f, 0.35f});
  block(e, "Ahead", face, kCentre, Vec2(0.0f, kSize / 2.0f - 6.0f), Vec2(6.0f, 8.0f), kText);
  auto* scan = root->AddComponent<Radar>();
  scan->view = player.view;
  // 136 / 2 - 6 = 62: an 8-unit mark centred that far out ends at 66, still inside the face's edge
  // at 68.
  scan->halfSize = kSize / 2.0f - 6.0f;
  // The marks are made once, up front, and handed to the radar as a fixed set of 24.
  for (int i = 0; i < 24; ++i)
    scan->marks.emplace_back(block(e, "Prey" + std::to_string(i + 1), face, kCentre, Vec2(0.0f), Vec2(8.0f),
                                   {1.0f, 0.55f, 0.2f, 1.0f})->gameObject());
  block(e, "You", face, kCentre, Vec2(0.0f), Vec2(8.0f), kText);
}

void ammo(eng::Engine& e, eng::GameObject* root, eng::GameObject* widgets, const HuntPlayer& player) {
  // Measured from the canvas's bottom right corner, the plate covers 344 to 584 leftwards and 32
  // to 96 upwards.
  eng::GameObject* plate = block(e, "AmmoPlate", widgets, kBottomRight, Vec2(-344.0f, 32.0f), Vec2(240.0f, 64.0f), kPlate)
                               ->gameObject();
  auto* count = root->AddComponent<AmmoCounter>();
  count->weapons = player.weapons;
  count->plate = plate;
  // The width of -16 is taken off the plate's 240, leaving 224. Of the plate's 64 units of height
  // the label takes 34 to 60 and the count below takes 4 to 36, so a change to one has to allow
  // for the other.
  count->weaponLabel = text(e, "WeaponLabel", plate, {Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1)}, Vec2(0.0f, -4.0f),
                            Vec2(-16.0f, 26.0f), 20, kText);
  count->ammoText = text(e, "AmmoText", plate, {Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0)}, Vec2(0.0f, 4.0f),
                         Vec2(-16.0f, 32.0f), 28, kText);
}

}  // namespace

// The components go on the root and what they draw goes under Widgets. ShownWithPanel gets Widgets
// as the thing to show, so the object that carries the components is not the one it is told to
// switch.
eng::GameObject* addHuntFeedbackHud(eng::Engine& e, eng::GameObject* canvas, eng::GameObject* playPanel,
                                    const HuntPlayer& player, float radarTop) {
  eng::GameObject* root = placed(e, "FeedbackHud", canvas, kStretch, Vec2(0.0f), Vec2(0.0f));
  eng::GameObject* widgets = placed(e, "Widgets", root, kStretch, Vec2(0.0f), Vec2(0.0f));
  auto* follow = root->AddComponent<ShownWithPanel>();
  follow->panel = playPanel;
  follow->widgets = widgets;
  root->AddComponent<HitSpray>();
  damage(e, root, widgets, player);
  radar(e, root, widgets, player, radarTop);
  ammo(e, root, widgets, player);
  hitMarker(e, root, widgets);
  killBounty(e, root, widgets);
  return root;
}

}  // namespace content
