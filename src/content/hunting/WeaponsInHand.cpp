// Each weapon as the hand holds it, built from a few primitive shapes: +z is the muzzle's way, the
// origin the hand. Sizes are in metres; the models sit half a metre before the eye.
#include "content/hunting/WeaponsInHand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "content/hunting/SceneKit.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/animation/Animation.h"
#include "platform/assets.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "weapons/ViewModel.h"

namespace content {
namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;

// Gives every weapon in the player's order something to show in the hand. addWeaponsInHand sets up
// a second camera that draws only the Weapon layer, then looks up each weapon by name in placeFor,
// tries its model file through modelHand and falls back on the matching maker of primitive shapes.
// All of them build through one Builder, which puts the parts on that layer and gives them their
// glow. The resulting Hand records go into ViewModel::hands, which must stay in step with
// weaponOrder, and the muzzle flashes are hidden last.
const Vec4 kDark{0.16f, 0.17f, 0.18f, 1.0f};
const Vec4 kBlack{0.07f, 0.07f, 0.08f, 1.0f};
const Vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
const Vec4 kWood{0.5f, 0.3f, 0.14f, 1.0f};
const Vec4 kOlive{0.33f, 0.38f, 0.2f, 1.0f};
const Vec4 kSkin{0.85f, 0.62f, 0.48f, 1.0f};
const Vec4 kRed{0.75f, 0.15f, 0.1f, 1.0f};

// The models are built at life size and held smaller, as a first-person view draws them.
constexpr float kModelScale = 0.6f;
// Share of the self-light a model file's weapon adds evenly over its own colours.
constexpr float kModelGlow = 0.35f;

// The parts glow a little, more under a dark sky, so the weapon still reads in the night jungle.
float selfLightFor(const eng::Vec4& ambient) {
  // The plain mean of the three colour channels; the fourth component plays no part.
  const float brightness = (ambient.x + ambient.y + ambient.z) / 3.0f;
  // An ambient mean of 0.1 gives 0.45. At 0.05 or darker the result stays at 0.5, and from 0.3
  // upward it stays at 0.25, so the parts never lose their glow entirely.
  return std::clamp(0.55f - brightness, 0.25f, 0.5f);
}

// Carries the engine, layer and glow that all parts of the weapons share, so the makers state only
// shapes. It keeps a reference to the engine and must not outlive it. Box, ball and rod all end in
// part(), the one place to change how a primitive looks.
class Builder {
 public:
  Builder(eng::Engine& e, int layer, float selfLight) : e_(e), layer_(layer), selfLight_(selfLight) {}
  float selfLight() const { return selfLight_; }

  // An empty node that lets several parts be moved, turned or hidden as one. The layer is set on
  // this node alone; parts hung below it get theirs in part().
  eng::GameObject* group(const std::string& name, eng::GameObject* parent, Vec3 at) {
    eng::GameObject* o = object(e_, name, parent, at);
    o->setLayer(layer_);
    return o;
  }
  eng::GameObject* box(const std::string& name, eng::GameObject* parent, Vec3 at, Vec3 size, Vec4 colour,
                       Vec3 turn = Vec3(0.0f)) {
    return part(name, PrimitiveShape::Box, parent, at, size, colour, turn);
  }
  eng::GameObject* ball(const std::string& name, eng::GameObject* parent, Vec3 at, Vec3 size, Vec4 colour) {
    return part(name, PrimitiveShape::Sphere, parent, at, size, colour, Vec3(0.0f));
  }
  // A cylinder lying along +z.
  eng::GameObject* rod(const std::string& name, eng::GameObject* parent, Vec3 at, float diameter, float length,
                       Vec4 colour) {
    // The halved length fits a cylinder mesh two units tall: a rod of length 0.5 gets a y scale of
    // 0.25. That mesh stands along y, and the quarter turn about x lays it along z.
    return part(name, PrimitiveShape::Cylinder, parent, at, Vec3(diameter, length / 2.0f, diameter), colour,
                Vec3(90.0f, 0.0f, 0.0f));
  }
  // The flash at the muzzle: a hot ball with a star of light, hidden between shots.
  eng::GameObject* flash(eng::GameObject* parent, Vec3 at, float size) {
    // One parent for the three shapes, so a single SetActive shows or hides the whole flash. It
    // comes out of here visible; addWeaponsInHand switches it off once all hands are built.
    eng::GameObject* f = group("MuzzleFlash", parent, at);
    glow(ball("Core", f, Vec3(0.0f), Vec3(size), {1.0f, 0.85f, 0.35f, 1.0f}));
    // The two bars are turned 35 degrees either way about the barrel's axis and so cross in an X.
    // For a size of 0.05 each is 0.11 long and 0.0175 thick.
    glow(box("Star", f, Vec3(0.0f), Vec3(size * 2.2f, size * 0.35f, size * 0.35f), {1.0f, 0.7f, 0.2f, 0.85f},
             Vec3(0.0f, 0.0f, 35.0f)));
    glow(box("Star2", f, Vec3(0.0f), Vec3(size * 2.2f, size * 0.35f, size * 0.35f), {1.0f, 0.7f, 0.2f, 0.85f},
             Vec3(0.0f, 0.0f, -35.0f)));
    return f;
  }

 private:
  eng::GameObject* part(const std::string& name, PrimitiveShape kind, eng::GameObject* parent, Vec3 at, Vec3 size,
                        Vec4 colour, Vec3 turn) {
    eng::GameObject* o = shape(e_, name, kind, at, size, colour, parent);
    // Without this the hand camera, which draws nothing but this layer, would miss the part, and
    // the eye's camera would draw it instead.
    o->setLayer(layer_);
    if (turn != Vec3(0.0f)) o->transform().setLocalEulerAngles(turn);
    auto* renderer = o->GetComponent<eng::MeshRenderer>();
    // A weapon floating before the eye would otherwise throw its own shadow on the scene.
    renderer->castShadows = false;
    // The glow is the part's own colour scaled down, so hues survive in the dark: wood of 0.5,
    // 0.3, 0.14 at a self-light of 0.5 emits 0.25, 0.15, 0.07.
    renderer->material().emissionColor = Vec4(Vec3(colour) * selfLight_, 1.0f);
    return o;
  }
  // Replaces the emission that part() has already written, so it has to run on a finished part.
  // The fixed bright yellow makes a flash independent of the ambient light.
  static void glow(eng::GameObject* o) {
    auto* renderer = o->GetComponent<eng::MeshRenderer>();
    renderer->material().emissionColor = Vec4(1.0f, 0.8f, 0.35f, 1.0f);
  }

  eng::Engine& e_;
  int layer_;
  float selfLight_;
};

using Hand = ViewModel::Hand;

Hand knife(Builder& b, eng::GameObject* root) {
  b.box("Handle", root, Vec3(0.0f, 0.0f, -0.03f), Vec3(0.03f, 0.035f, 0.11f), kBlack);
  b.box("Guard", root, Vec3(0.0f, 0.0f, 0.03f), Vec3(0.07f, 0.016f, 0.016f), kSteel);
  b.box("Blade", root, Vec3(0.0f, 0.006f, 0.16f), Vec3(0.01f, 0.045f, 0.24f), kSteel);
  b.box("Tip", root, Vec3(0.0f, 0.014f, 0.295f), Vec3(0.01f, 0.026f, 0.05f), kSteel);
  b.box("Back", root, Vec3(0.0f, 0.03f, 0.14f), Vec3(0.012f, 0.006f, 0.2f), kDark);
  b.box("Fist", root, Vec3(0.0f, -0.005f, -0.04f), Vec3(0.06f, 0.06f, 0.07f), kSkin);
  // The fields are filled by position: the model's root, the flash, the turning barrels, then the
  // piece that leaves with the shot. A null marks what a weapon does not have, and a knife has
  // only the root.
  return {root, nullptr, nullptr, nullptr, nullptr};
}

Hand pistol(Builder& b, eng::GameObject* root) {
  b.box("Slide", root, Vec3(0.0f, 0.03f, 0.02f), Vec3(0.045f, 0.05f, 0.19f), kDark);
  b.box("Frame", root, Vec3(0.0f, -0.004f, 0.01f), Vec3(0.042f, 0.025f, 0.16f), kBlack);
  b.box("Grip", root, Vec3(0.0f, -0.065f, -0.05f), Vec3(0.04f, 0.11f, 0.05f), kBlack, Vec3(15.0f, 0.0f, 0.0f));
  b.box("Sight", root, Vec3(0.0f, 0.06f, 0.1f), Vec3(0.008f, 0.012f, 0.01f), kBlack);
  b.box("Fist", root, Vec3(0.0f, -0.08f, -0.06f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  // The slide's front face lies at 0.02 + 0.095 = 0.115, so the flash at 0.16 stands just clear of
  // it, at the slide's own height.
  return {root, b.flash(root, Vec3(0.0f, 0.03f, 0.16f), 0.05f), nullptr, nullptr, nullptr};
}

Hand shotgun(Builder& b, eng::GameObject* root) {
  b.box("Receiver", root, Vec3(0.0f), Vec3(0.06f, 0.08f, 0.22f), kDark);
  b.rod("Barrel", root, Vec3(0.0f, 0.022f, 0.35f), 0.036f, 0.5f, kDark);
  b.rod("Tube", root, Vec3(0.0f, -0.018f, 0.3f), 0.03f, 0.4f, kBlack);
  b.box("Pump", root, Vec3(0.0f, -0.02f, 0.27f), Vec3(0.056f, 0.05f, 0.16f), kWood);
  b.box("Stock", root, Vec3(0.0f, -0.045f, -0.22f), Vec3(0.05f, 0.1f, 0.26f), kWood, Vec3(-8.0f, 0.0f, 0.0f));
  b.box("Fist", root, Vec3(0.0f, -0.065f, -0.07f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  // The barrel ends at 0.35 + 0.25 = 0.6 and the flash sits 0.03 beyond. A change to the barrel's
  // length or place needs the same change here, as nothing links the two.
  return {root, b.flash(root, Vec3(0.0f, 0.022f, 0.63f), 0.08f), nullptr, nullptr, nullptr};
}

Hand rifle(Builder& b, eng::GameObject* root) {
  b.box("Receiver", root, Vec3(0.0f), Vec3(0.055f, 0.08f, 0.3f), kBlack);
  b.box("Handguard", root, Vec3(0.0f, 0.005f, 0.24f), Vec3(0.05f, 0.06f, 0.2f), kOlive);
  b.rod("Barrel", root, Vec3(0.0f, 0.01f, 0.42f), 0.02f, 0.18f, kBlack);
  b.box("Magazine", root, Vec3(0.0f, -0.095f, 0.07f), Vec3(0.035f, 0.13f, 0.06f), kDark, Vec3(-14.0f, 0.0f, 0.0f));
  b.box("Stock", root, Vec3(0.0f, -0.012f, -0.25f), Vec3(0.045f, 0.08f, 0.2f), kOlive);
  b.box("Handle", root, Vec3(0.0f, 0.06f, 0.0f), Vec3(0.015f, 0.025f, 0.13f), kBlack);
  b.box("Fist", root, Vec3(0.0f, -0.07f, -0.08f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  // The barrel's end is at 0.42 + 0.09 = 0.51, with the flash 0.03 ahead of it.
  return {root, b.flash(root, Vec3(0.0f, 0.01f, 0.54f), 0.07f), nullptr, nullptr, nullptr};
}

Hand smg(Builder& b, eng::GameObject* root) {
  b.box("Body", root, Vec3(0.0f), Vec3(0.05f, 0.07f, 0.24f), kDark);
  b.rod("Barrel", root, Vec3(0.0f, 0.01f, 0.17f), 0.024f, 0.1f, kBlack);
  b.box("Magazine", root, Vec3(0.0f, -0.12f, 0.05f), Vec3(0.03f, 0.17f, 0.04f), kBlack);
  b.box("Stock", root, Vec3(0.0f, 0.0f, -0.2f), Vec3(0.012f, 0.05f, 0.16f), kSteel);
  b.box("Sight", root, Vec3(0.0f, 0.045f, -0.05f), Vec3(0.012f, 0.02f, 0.02f), kBlack);
  b.box("Fist", root, Vec3(0.0f, -0.07f, -0.07f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  return {root, b.flash(root, Vec3(0.0f, 0.01f, 0.24f), 0.06f), nullptr, nullptr, nullptr};
}

Hand sniper(Builder& b, eng::GameObject* root) {
  b.box("Body", root, Vec3(0.0f), Vec3(0.05f, 0.07f, 0.3f), kOlive);
  b.rod("Barrel", root, Vec3(0.0f, 0.01f, 0.42f), 0.022f, 0.5f, kBlack);
  b.rod("Scope", root, Vec3(0.0f, 0.08f, 0.02f), 0.045f, 0.28f, kBlack);
  // Wider than the scope, 0.056 against 0.045, and reaching from 0.155 to 0.185 while the scope
  // ends at 0.16, so it overlaps slightly and leaves no gap.
  b.rod("Lens", root, Vec3(0.0f, 0.08f, 0.17f), 0.056f, 0.03f, {0.25f, 0.45f, 0.7f, 1.0f});
  b.box("Mount", root, Vec3(0.0f, 0.045f, 0.02f), Vec3(0.015f, 0.03f, 0.09f), kBlack);
  b.box("Bolt", root, Vec3(0.04f, 0.01f, -0.06f), Vec3(0.045f, 0.012f, 0.012f), kSteel);
  b.box("Stock", root, Vec3(0.0f, -0.03f, -0.28f), Vec3(0.05f, 0.11f, 0.28f), kWood);
  b.box("Fist", root, Vec3(0.0f, -0.065f, -0.09f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  // The height is the barrel's 0.01, not the scope's 0.08, so the flash appears below the sight
  // line.
  return {root, b.flash(root, Vec3(0.0f, 0.01f, 0.69f), 0.07f), nullptr, nullptr, nullptr};
}

Hand crossbow(Builder& b, eng::GameObject* root) {
  b.box("Stock", root, Vec3(0.0f, 0.0f, 0.02f), Vec3(0.05f, 0.06f, 0.45f), kWood);
  // The limbs mirror each other: each is 0.27 wide and centred 0.13 from the middle, so they meet
  // there. The opposite turns sweep both outer tips back towards the string.
  b.box("LimbLeft", root, Vec3(-0.13f, 0.015f, 0.22f), Vec3(0.27f, 0.025f, 0.035f), kDark, Vec3(0.0f, -14.0f, 0.0f));
  b.box("LimbRight", root, Vec3(0.13f, 0.015f, 0.22f), Vec3(0.27f, 0.025f, 0.035f), kDark, Vec3(0.0f, 14.0f, 0.0f));
  b.box("String", root, Vec3(0.0f, 0.02f, 0.14f), Vec3(0.5f, 0.006f, 0.006f), {0.9f, 0.88f, 0.8f, 1.0f});
  // Shaft and head share a node of their own, so the loaded bolt can be hidden whole while the bow
  // stays in view. It is returned as the fourth field, and there is no flash.
  eng::GameObject* bolt = b.group("Bolt", root, Vec3(0.0f, 0.04f, 0.15f));
  b.rod("Shaft", bolt, Vec3(0.0f), 0.012f, 0.3f, kSteel);
  b.box("Head", bolt, Vec3(0.0f, 0.0f, 0.16f), Vec3(0.02f, 0.02f, 0.03f), kRed);
  b.box("Fist", root, Vec3(0.0f, -0.06f, -0.1f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  return {root, nullptr, nullptr, bolt, nullptr};
}

Hand minigun(Builder& b, eng::GameObject* root) {
  b.box("Body", root, Vec3(0.0f, 0.0f, -0.06f), Vec3(0.12f, 0.12f, 0.22f), kDark);
  // The node lies on the common axis of the six barrels, so turning it about z spins them around
  // each other rather than around the hand.
  eng::GameObject* barrels = b.group("Barrels", root, Vec3(0.0f, 0.0f, 0.1f));
  for (int i = 0; i < 6; ++i) {
    // Steps of 60 degrees in radians: barrel 1 lies at x 0.035, barrel 4 opposite at -0.035.
    // Neighbours are 0.035 apart and 0.02 thick, so they do not touch.
    const float a = 1.0471976f * static_cast<float>(i);
    b.rod("Barrel" + std::to_string(i + 1), barrels, Vec3(0.035f * std::cos(a), 0.035f * std::sin(a), 0.2f), 0.02f, 0.42f, kBlack);
  }
  // The barrels span 0.09 across, twice 0.035 + 0.01, and so fit inside this ring of 0.1. As a
  // child of the same node it turns with them.
  b.rod("Ring", barrels, Vec3(0.0f, 0.0f, 0.34f), 0.1f, 0.025f, kSteel);
  b.box("Handle", root, Vec3(0.0f, 0.09f, -0.05f), Vec3(0.03f, 0.03f, 0.13f), kBlack);
  b.box("AmmoBox", root, Vec3(0.09f, -0.06f, -0.1f), Vec3(0.06f, 0.09f, 0.12f), kOlive);
  b.box("Fist", root, Vec3(0.0f, -0.09f, -0.1f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  // The flash hangs on the root, not on the barrels, and so does not spin with them. The barrels
  // end at 0.1 + 0.2 + 0.21 = 0.51, short of its 0.55.
  return {root, b.flash(root, Vec3(0.0f, 0.0f, 0.55f), 0.08f), barrels, nullptr, nullptr};
}

Hand launcher(Builder& b, eng::GameObject* root) {
  b.rod("Tube", root, Vec3(0.0f, 0.0f, 0.05f), 0.11f, 0.8f, kOlive);
  b.rod("Rim", root, Vec3(0.0f, 0.0f, 0.44f), 0.13f, 0.04f, kDark);
  // Narrower than the tube and centred just past its front end at 0.45, so only the nose shows. It
  // is kept as the fourth field, like the crossbow's bolt, to be hidden apart from the tube.
  eng::GameObject* rocket = b.ball("Rocket", root, Vec3(0.0f, 0.0f, 0.47f), Vec3(0.08f, 0.08f, 0.14f), kRed);
  b.box("Grip", root, Vec3(0.0f, -0.09f, 0.02f), Vec3(0.03f, 0.09f, 0.04f), kBlack);
  b.box("Sight", root, Vec3(-0.07f, 0.04f, 0.12f), Vec3(0.03f, 0.05f, 0.05f), kBlack);
  b.box("Fist", root, Vec3(0.0f, -0.11f, 0.0f), Vec3(0.065f, 0.07f, 0.07f), kSkin);
  return {root, b.flash(root, Vec3(0.0f, 0.0f, 0.56f), 0.1f), nullptr, rocket, nullptr};
}

// The grenade leaves the hand with the throw; the next one comes with the reload.
Hand grenade(Builder& b, eng::GameObject* root) {
  eng::GameObject* held = b.group("Grenade", root, Vec3(0.0f));
  b.ball("Body", held, Vec3(0.0f), Vec3(0.07f, 0.085f, 0.07f), kOlive);
  b.box("Fuse", held, Vec3(0.0f, 0.048f, 0.0f), Vec3(0.025f, 0.03f, 0.025f), kSteel);
  b.box("Lever", held, Vec3(0.018f, 0.03f, -0.02f), Vec3(0.01f, 0.05f, 0.015f), kSteel);
  b.ball("Pin", held, Vec3(-0.025f, 0.06f, 0.0f), Vec3(0.022f), kSteel);
  // Hung on the root rather than on the grenade's node, so the open hand stays when the grenade is
  // hidden.
  b.box("Hand", root, Vec3(0.0f, -0.05f, -0.01f), Vec3(0.075f, 0.05f, 0.09f), kSkin);
  return {root, nullptr, nullptr, held, nullptr};
}

using ModelMaker = Hand (*)(Builder&, eng::GameObject*);

// A null maker is the sign for a weapon with no look here; Place{} gives the same, which
// addWeaponsInHand relies on for an empty slot.
struct Place {
  ModelMaker make;
  Vec3 hand;  // where the hand holds it, from the eye
};

// By the room's name keys; the knife and the grenades are the kit's own.
Place placeFor(const std::string& weaponName) {
  // Names are compared exactly, upper and lower case included. A weapon added to the room needs a
  // line here even when it has a model file, because without a maker its file is never tried.
  if (weaponName == "gun_pistol") return {pistol, Vec3(0.15f, -0.12f, 0.4f)};
  if (weaponName == "gun_shotgun") return {shotgun, Vec3(0.16f, -0.14f, 0.36f)};
  if (weaponName == "gun_rifle") return {rifle, Vec3(0.16f, -0.14f, 0.36f)};
  if (weaponName == "gun_smg") return {smg, Vec3(0.15f, -0.13f, 0.38f)};
  if (weaponName == "gun_sniper") return {sniper, Vec3(0.16f, -0.15f, 0.34f)};
  if (weaponName == "gun_crossbow") return {crossbow, Vec3(0.15f, -0.15f, 0.36f)};
  if (weaponName == "gun_minigun") return {minigun, Vec3(0.16f, -0.16f, 0.38f)};
  if (weaponName == "gun_launcher") return {launcher, Vec3(0.19f, -0.12f, 0.3f)};
  if (weaponName == "Knife") return {knife, Vec3(0.16f, -0.14f, 0.38f)};
  if (weaponName == "Grenades") return {grenade, Vec3(0.15f, -0.13f, 0.36f)};
  return {nullptr, Vec3(0.0f)};
}

// The weapon's model with the player's arms, its clips ready to play; the flash sits at the
// model's muzzle node. An empty hand when the file does not load (the boxes show instead).
Hand modelHand(Builder& b, eng::GameObject* root, const std::string& weaponName, float flashSize) {
  // The file's model gets a node of its own below the root, so a failed load can hide just that
  // node and leave the root free for the primitive shapes.
  eng::GameObject* look = b.group("Model", root, Vec3(0.0f));
  auto* skin = look->AddComponent<eng::SkinnedMeshRenderer>();
  skin->castShadows = false;
  skin->fullDetail = true;
  // A faint even glow, stronger under a dark sky, keeps the weapon and the arms readable at night.
  skin->material().emissionColor = Vec4(Vec3(kModelGlow * b.selfLight()), 1.0f);
  if (!skin->setModel(eng::assetPath(modelFileFor(weaponName)))) {
    look->SetActive(false);
    // The default Hand has a null model, which the caller tests to choose the shapes instead.
    return {};
  }
  auto* clips = look->AddComponent<eng::Animation>();
  clips->playAutomatically = false;
  // The clips come from the model that was just loaded, so this cannot move above setModel. Each
  // plays through once instead of looping.
  clips->addClips(*skin->model(), eng::WrapMode::Once);
  Hand hand{root, nullptr, nullptr, nullptr, nullptr};
  hand.clips = clips;
  const int muzzle = skin->model()->findNode("muzzle");
  // A model without a muzzle node gets no flash, and neither does a weapon whose flash size is
  // zero.
  if (muzzle >= 0 && flashSize > 0.0f) {
    // Column 3 of the node's matrix is its position. The flash is hung on the root at that spot,
    // which works because the model's node has no offset from the root; it does not ride along
    // with the node when a clip moves it.
    const eng::Vec3 at(skin->view.nodeMatrix(muzzle)[3]);
    hand.flash = b.flash(root, at, flashSize);
  }
  return hand;
}

// Only model files use these sizes; the makers above pass their own. Zero means no flash at all,
// and a name not listed gets 0.07.
float flashSizeFor(const std::string& weaponName) {
  if (weaponName == "Knife" || weaponName == "Grenades" || weaponName == "gun_crossbow") return 0.0f;
  if (weaponName == "gun_shotgun" || weaponName == "gun_minigun") return 0.08f;
  if (weaponName == "gun_launcher") return 0.1f;
  if (weaponName == "gun_pistol") return 0.05f;
  return 0.07f;
}

}  // namespace

// The model file of a kit weapon: "gun_pistol" shows models/weapon_gun_pistol.glb; the kit's knife
// and grenades their own.
std::string modelFileFor(const std::string& weaponName) {
  if (weaponName == "Knife") return "models/weapon_knife.glb";
  // The general rule below would keep the plural and ask for weapon_grenades.glb.
  if (weaponName == "Grenades") return "models/weapon_grenade.glb";
  std::string id = weaponName;
  // The cast to unsigned char comes first because tolower is undefined for negative values, which
  // a plain char can hold for bytes outside ASCII.
  for (char& c : id) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "models/weapon_" + id + ".glb";
}

// Both checks come before anything is created or changed, so a call that returns null leaves the
// scene as it was. On success the returned component lives on the new camera's object.
ViewModel* addWeaponsInHand(eng::Engine& e, const HuntPlayer& player) {
  if (!player.view || !player.weapons) {
    eng::Debug::LogError("WeaponsInHand: the player has no view or no weapons, nothing to hold");
    return nullptr;
  }
  const int layer = eng::Layers::NameToLayer("Weapon");
  if (layer < 0) {
    eng::Debug::LogError("WeaponsInHand: no layer named Weapon, the weapons in hand are left out");
    return nullptr;
  }
  const eng::LayerMask inHand = eng::maskOfLayer(layer);
  // The eye gives up the layer so that weapons are not drawn twice, once among the trees and once
  // on top.
  if (auto* eye = player.view->GetComponent<eng::Camera>()) eye->cullingMask &= ~inHand;
  eng::GameObject* handCamera = object(e, "WeaponCamera", player.view);
  auto* lens = handCamera->AddComponent<eng::Camera>();
  // A higher depth draws later, which puts the weapons over a view of lower depth.
  lens->depth = 1.0f;
  lens->cullingMask = inHand;
  // The near plane must be this close: the sniper's stock reaches back 0.42, or about 0.25 after
  // scaling, which from a hand 0.34 ahead leaves only some 0.09 before the eye.
  lens->nearClipPlane = 0.02f;
  lens->farClipPlane = 5.0f;

  auto* view = handCamera->AddComponent<ViewModel>();
  view->weapons = player.weapons;
  view->body = player.body;
  // The ambient light is read once here, so a sky that changes later does not alter the glow of
  // weapons already built.
  Builder b(e, layer, selfLightFor(eng::RenderSettings::of(e).ambientLight));
  for (const eng::Ref<eng::kit::Weapon>& weapon : player.weapons->weaponOrder) {
    eng::GameObject* holder = weapon ? weapon->gameObject() : nullptr;
    const Place place = holder ? placeFor(holder->name()) : Place{};
    if (!place.make) {
      // An empty entry keeps the indices equal: hands[i] belongs to weaponOrder[i] even when a
      // slot is empty or its name unknown.
      view->hands.push_back({});
      continue;
    }
    // The kit places its weapons where it likes; the model sits at the hand, seen from the eye.
    eng::GameObject* root = b.group("InHand", holder, place.hand - holder->transform().localPosition());
    // Scales about the hand's point, so the parts draw in towards it while the hand itself stays
    // put: a flash 0.16 ahead ends up 0.096 ahead.
    root->transform().setLocalScale(Vec3(kModelScale));
    root->transform().setLocalEulerAngles(Vec3(0.0f, -4.0f, 0.0f));  // the muzzle leans in to the crosshair
    Hand hand = modelHand(b, root, holder->name(), flashSizeFor(holder->name()));
    // Both ways build under the same root, so place, scale and lean hold for either.
    view->hands.push_back(hand.model ? hand : place.make(b, root));
  }
  // Done after the loop so that it covers flashes from model files and from shapes alike.
  for (const Hand& hand : view->hands)
    if (hand.flash) hand.flash->SetActive(false);
  return view;
}

}  // namespace content
