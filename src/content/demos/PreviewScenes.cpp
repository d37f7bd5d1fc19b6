// The four weapon preview scenes: a camera with the preview's buttons in front of a first-person
// weapon model (the hunt's model with the arms, or hands and weapon parts where it does not load)
// whose world model hangs hidden in the same place.
#include <string>
#include <vector>

#include "content/demos/ArtDemos.h"
#include "content/demos/DemoKit.h"
#include "content/demos/MuzzleFlash.h"
#include "content/demos/WeaponSway.h"
#include "demos/SG_preview.h"
#include "demos/gun_preview.h"
#include "demos/m4_preview.h"
#include "demos/weapon_preview.h"
#include "platform/animation/Animation.h"
#include "platform/assets.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace artdemos {

namespace {

using eng::PrimitiveShape;
using eng::Vec3;
using eng::Vec4;

const Vec4 kSkin{0.85f, 0.68f, 0.55f, 1.0f};
const Vec4 kGunMetal{0.22f, 0.22f, 0.25f, 1.0f};
const Vec4 kBrass{0.8f, 0.65f, 0.25f, 1.0f};
const Vec4 kWood{0.45f, 0.28f, 0.15f, 1.0f};

// One primitive of a weapon model. Its position is relative to the model, so the parts keep their
// arrangement when the model is moved or turned as a whole.
struct Part {
  const char* name;
  PrimitiveShape kind;
  Vec3 at, scale;
  Vec4 colour;
};

// One animation clip by name and length; loop decides between repeating it and playing it once.
struct Clip {
  const char* name;
  float seconds;
  bool loop;
};

// A firing clip and the moments of its shots.
struct Shots {
  // The name has to match a clip already given to the weapon model, since the event is attached by
  // name.
  const char* clip;
  std::vector<float> at;  // seconds into the clip
};

const Vec4 kFlash{1.0f, 0.8f, 0.3f, 1.0f};

// Where the model hangs in front of the camera: low and to the right, wholly in view, turned a
// little so its side shows.
const Vec3 kHeld{0.16f, -0.13f, 0.62f};
// Applied to the model alone; the parts are its children and turn with it.
const Vec3 kHeldAngles{4.0f, -18.0f, 0.0f};

// The weapon's own model with the player's arms, the hunt's at life size, as the preview's
// "hands" part: the hand at the weapon's origin, the muzzle ahead. None (nothing added) when the
// model does not load.
eng::GameObject* modelLook(eng::Engine& e, eng::GameObject* model, const char* file) {
  eng::GameObject* look = object(e, "hands", model, Vec3(0.0f, -0.04f, -0.08f));
  auto* skin = look->AddComponent<eng::SkinnedMeshRenderer>();
  if (skin->setModel(eng::assetPath(std::string("models/") + file))) return look;
  e.Destroy(look);
  return nullptr;
}

// Where the model's muzzle node sits within the weapon (its look's placement included).
Vec3 muzzleOf(const eng::GameObject& look) {
  const auto* skin = look.GetComponent<eng::SkinnedMeshRenderer>();
  const int node = skin->model()->findNode("muzzle");
  const Vec3 inLook = node >= 0 ? Vec3(skin->view.nodeMatrix(node)[3]) : Vec3(0.0f);
  return look.transform().localPosition() + inLook;
}

// The weapon model in front of the camera: its clip player, its look (the model file with the
// arms, else the primitive parts), and the world model (hidden until the view switch shows it).
struct Held {
  eng::GameObject* model = nullptr;
  eng::GameObject* look = nullptr;  // the model file's look, or none
};
Held weaponModel(eng::Engine& e, const char* file, const std::vector<Part>& parts, const Part& worldModel,
                 const std::vector<Clip>& clips) {
  eng::GameObject* model = object(e, "Weapon", nullptr, kHeld);
  model->transform().setLocalEulerAngles(kHeldAngles);
  auto* player = model->AddComponent<eng::Animation>();
  for (const Clip& c : clips) player->addClip(c.name, c.seconds, 1.0f, c.loop ? eng::WrapMode::Loop : eng::WrapMode::Once);
  player->clip = "idle";
  model->AddComponent<WeaponSway>();
  eng::GameObject* look = modelLook(e, model, file);
  if (!look)
    for (const Part& p : parts) shape(e, p.name, p.kind, p.at, p.scale, p.colour, model);
  eng::GameObject* world = shape(e, worldModel.name, worldModel.kind, worldModel.at, worldModel.scale,
                                 worldModel.colour, model);
  world->GetComponent<eng::MeshRenderer>()->setEnabled(false);
  return {model, look};
}

// A flash at the muzzle, lit by each shot of the firing clips.
void addMuzzleFlash(eng::Engine& e, eng::GameObject* model, Vec3 muzzle, const std::vector<Shots>& firing) {
  // Call this after weaponModel(): it relies on the Animation component, and on the clips, that
  // were added there.
  auto* flash = model->AddComponent<MuzzleFlash>();
  // The muzzle position is relative to the model, so the flash follows the weapon. The sphere is
  // stretched along z, the direction of the barrel, and MuzzleFlash hides it in Start().
  flash->flash = shape(e, "muzzleFlash", PrimitiveShape::Sphere, muzzle, Vec3(0.07f, 0.07f, 0.12f), kFlash, model);
  auto* clips = model->GetComponent<eng::Animation>();
  // Each moment becomes its own event. A burst with shots at 0, 0.15 and 0.3 s lights the flash
  // three times, and since a flash lasts 0.06 s by default, it goes dark between them.
  for (const Shots& shots : firing)
    for (float t : shots.at) clips->addEvent(shots.clip, t, "Flash");
}

template <class Preview>
Preview* previewCamera(eng::Engine& e) {
  // Sets up what all four previews share, the light and a camera with a plain background, and puts
  // the preview component on the camera's object. It is returned so that the builder can set its
  // target once the weapon exists.
  sun(e);
  eng::Camera* camera = mainCamera(e, Vec3(0), Vec3(0, 0, 1));
  camera->backgroundColor = Vec4(0.3f, 0.32f, 0.35f, 1.0f);
  return camera->gameObject()->template AddComponent<Preview>();
}

}  // namespace

void buildGunPreview(eng::Engine& e) {
  auto* preview = previewCamera<gun_preview>(e);
  const Held held = weaponModel(e, "weapon_gun_pistol.glb",
                                {{"hands", PrimitiveShape::Capsule, Vec3(0, -0.1f, -0.1f), Vec3(0.12f, 0.2f, 0.12f), kSkin},
                                 {"gun", PrimitiveShape::Box, Vec3(0, 0.02f, 0.1f), Vec3(0.05f, 0.12f, 0.08f), kGunMetal},
                                 {"topshell", PrimitiveShape::Box, Vec3(0, 0.08f, 0.12f), Vec3(0.05f, 0.04f, 0.22f), kGunMetal},
                                 {"silencer", PrimitiveShape::Cylinder, Vec3(0, 0.08f, 0.32f), Vec3(0.04f, 0.08f, 0.04f), kGunMetal},
                                 {"charger", PrimitiveShape::Box, Vec3(0, -0.08f, 0.08f), Vec3(0.04f, 0.1f, 0.05f), kBrass}},
                                {"gunHD", PrimitiveShape::Box, Vec3(0, 0.05f, 0.12f), Vec3(0.06f, 0.14f, 0.26f), kGunMetal},
                                {{"idle", 2.0f, true}, {"fire2", 0.3f, false}, {"runStart", 0.3f, false}, {"run", 0.8f, true}});
  preview->target = held.model;
  Vec3 muzzle(0, 0.08f, 0.46f);
  if (held.look) {
    // The pistol model with the arms; the silencer screws onto its muzzle.
    const Vec3 at = muzzleOf(*held.look);
    shape(e, "silencer", PrimitiveShape::Cylinder, at + Vec3(0, 0, 0.06f), Vec3(0.032f, 0.06f, 0.032f), kGunMetal, held.model);
    preview->firstPersonParts = {"hands", "silencer"};
    muzzle = at + Vec3(0, 0, 0.13f);
  }
  // A cylinder stands upright; the silencer lies along the barrel, screwed onto the muzzle.
  if (eng::GameObject* silencer = e.Find("silencer")) silencer->transform().setLocalEulerAngles(Vec3(90, 0, 0));
  addMuzzleFlash(e, held.model, muzzle, {{"fire2", {0.0f}}});
}

void buildShotgunPreview(eng::Engine& e) {
  auto* preview = previewCamera<SG_preview>(e);
  const Held held = weaponModel(e, "weapon_gun_shotgun.glb",
                                {{"hands", PrimitiveShape::Capsule, Vec3(0, -0.1f, -0.05f), Vec3(0.12f, 0.2f, 0.12f), kSkin},
                                 {"SGmesh", PrimitiveShape::Box, Vec3(0, 0.03f, 0.25f), Vec3(0.07f, 0.09f, 0.7f), kWood},
                                 {"shell", PrimitiveShape::Capsule, Vec3(0.06f, -0.02f, 0.1f), Vec3(0.03f, 0.04f, 0.03f), kBrass}},
                                {"SG_HP", PrimitiveShape::Box, Vec3(0, 0.03f, 0.25f), Vec3(0.08f, 0.1f, 0.75f), kWood},
                                {{"idle", 2.0f, true},
                                 {"reloadStart", 0.4f, false},
                                 {"reloadCycle", 0.65f, true},
                                 {"runStart", 0.3f, false},
                                 {"running", 0.8f, true}});
  preview->target = held.model;
  if (held.look) preview->firstPersonParts = {"hands"};
}

void buildRiflePreview(eng::Engine& e) {
  auto* preview = previewCamera<m4_preview>(e);
  const Held held = weaponModel(e, "weapon_gun_rifle.glb",
                                {{"hands", PrimitiveShape::Capsule, Vec3(0, -0.1f, -0.05f), Vec3(0.12f, 0.2f, 0.12f), kSkin},
                                 {"rifle08_m4", PrimitiveShape::Box, Vec3(0, 0.03f, 0.3f), Vec3(0.06f, 0.1f, 0.8f), kGunMetal},
                                 {"rifle08_charger", PrimitiveShape::Box, Vec3(0, -0.08f, 0.25f), Vec3(0.04f, 0.16f, 0.07f), kGunMetal}},
                                {"m4WHD", PrimitiveShape::Box, Vec3(0, 0.03f, 0.3f), Vec3(0.07f, 0.12f, 0.85f), kGunMetal},
                                {{"idle", 2.0f, true},
                                 {"shotSingle", 0.15f, false},
                                 {"shotBurst", 0.45f, false},
                                 {"aimIN", 0.4f, false},
                                 {"aimOUT", 0.4f, false},
                                 {"reload", 2.5f, false},
                                 {"holster", 0.8f, false},
                                 {"draw", 0.8f, false}});
  preview->target = held.model;
  if (held.look) preview->firstPersonParts = {"hands"};
  addMuzzleFlash(e, held.model, held.look ? muzzleOf(*held.look) : Vec3(0, 0.03f, 0.76f),
                 {{"shotSingle", {0.0f}}, {"shotBurst", {0.0f, 0.15f, 0.3f}}});
}

void buildMeleePreview(eng::Engine& e) {
  auto* preview = previewCamera<weapon_preview>(e);
  preview->target = weaponModel(e, "weapon_knife.glb",
                                {{"hands", PrimitiveShape::Capsule, Vec3(0, -0.1f, -0.05f), Vec3(0.12f, 0.2f, 0.12f), kSkin},
                                 {"blade", PrimitiveShape::Box, Vec3(0, 0.25f, 0.1f), Vec3(0.02f, 0.5f, 0.06f), Vec4(0.8f, 0.82f, 0.85f, 1)}},
                                {"bladeWorld", PrimitiveShape::Box, Vec3(0, 0.25f, 0.1f), Vec3(0.03f, 0.55f, 0.07f), Vec4(0.8f, 0.82f, 0.85f, 1)},
                                {{"idle", 2.0f, true}})
                        .model;
}

}  // namespace artdemos
