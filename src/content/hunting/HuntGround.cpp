// The hunting ground, the player and the prey.
#include "content/hunting/HuntGround.h"

#include <cmath>
#include <string>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/WeaponsInHand.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "creatures/CamAndWeapAnims.h"
#include "creatures/LookAtCamera.h"
#include "creatures/lookAtdino.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PlayerWalker.h"
#include "shell/LookSettings.h"
#include "weapons/TouchControls.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;

// Scenery is laid out by a fixed sequence, not the game's random numbers, so every load and
// every seed gives the same ground.
struct Scatter {
  unsigned state;
  float next(float low, float high) {
    state = state * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Keeps scenery off the player's start and off the waypoint ring, where the prey walk.
bool clearOfPaths(float x, float z) {
  const float fromMiddle = std::sqrt(x * x + z * z);
  const float fromStart = std::hypot(x - kPlayerStart.x, z - kPlayerStart.z);
  return std::abs(fromMiddle - kWaypointRing) > 8.0f && fromStart > 15.0f && fromMiddle > 12.0f;
}

void solid(eng::GameObject* o, eng::Vec3 size) {
  o->AddComponent<eng::BoxCollider>()->size = size;
  o->AddComponent<eng::NavMeshObstacle>()->size = size;
}

void tree(eng::Engine& e, eng::GameObject* parent, int n, float x, float z, eng::Vec4 foliage) {
  eng::GameObject* t = object(e, "Tree" + std::to_string(n), parent, eng::Vec3(x, 0.0f, z));
  eng::GameObject* trunk = shape(e, "Trunk", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, 2.5f, 0.0f),
                                 eng::Vec3(0.6f, 5.0f, 0.6f), {0.35f, 0.22f, 0.1f, 1.0f}, t);
  solid(trunk, eng::Vec3(1.0f));
  shape(e, "Crown", eng::PrimitiveShape::Sphere, eng::Vec3(0.0f, 6.0f, 0.0f), eng::Vec3(4.0f), foliage, t);
}

void rock(eng::Engine& e, eng::GameObject* parent, int n, float x, float z, float size) {
  eng::GameObject* r = shape(e, "Rock" + std::to_string(n), eng::PrimitiveShape::Box, eng::Vec3(x, size / 2.0f, z),
                             eng::Vec3(size, size, size * 1.3f), {0.45f, 0.45f, 0.42f, 1.0f}, parent);
  solid(r, eng::Vec3(1.0f));
}

eng::GameObject* creatureBody(eng::Engine& e, eng::GameObject* group, const std::string& name, eng::Vec3 at,
                              float radius, float height) {
  eng::GameObject* body = object(e, name, group, at);
  body->setTag("Flesh");
  auto* agent = body->AddComponent<eng::NavMeshAgent>();
  agent->radius = radius;
  // The capsule stands on the body's origin, which the agent keeps on the ground; its lower half
  // lies below the ground, out of sight and out of the way.
  auto* capsule = body->AddComponent<eng::CapsuleCollider>();
  capsule->radius = radius;
  capsule->height = height * 2.0f;
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->setUseGravity(false);
  rb->setConstraints(eng::RigidbodyConstraints::FreezeAll);
  body->AddComponent<eng::AudioSource>()->playOnAwake = false;
  // The health bar under the crosshair measures against these hit points. The creature counts
  // its own hits and dies long before the kit's damage would remove it.
  body->AddComponent<eng::kit::DamageReceiver>()->hitPoints = 1000.0f;
  return body;
}

void healthBar(eng::Engine& e, eng::GameObject* body, float height) {
  eng::GameObject* bar = panel(e, "HealthBar", body);
  bar->transform().setLocalPosition(eng::Vec3(0.0f, height + 0.3f, 0.0f));
  auto* image = bar->AddComponent<eng::Image>();
  image->sprite = eng::makePicture("health_bar");
  image->color = {0.9f, 0.1f, 0.1f, 1.0f};
  bar->AddComponent<LookAtCamera>();  // faces the main camera every frame
  auto* look = body->AddComponent<lookAtdino>();
  look->health = image;
}

}  // namespace

void buildGround(eng::Engine& e, eng::Vec4 grass, eng::Vec4 foliage) {
  eng::GameObject* ground = shape(e, "Ground", eng::PrimitiveShape::Box, eng::Vec3(0.0f, -0.5f, 0.0f),
                                  eng::Vec3(kGroundSize, 1.0f, kGroundSize), grass);
  ground->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1.0f);
  auto* surface = ground->AddComponent<eng::NavMeshSurface>();
  surface->shape = eng::NavSurfaceShape::Box;
  surface->size = eng::Vec3(1.0f);

  eng::GameObject* scenery = object(e, "Scenery");
  Scatter scatter{20261223u};
  const float half = kGroundSize / 2.0f - 10.0f;
  for (int n = 0, placed = 0; placed < 40 && n < 400; ++n) {
    float x = scatter.next(-half, half), z = scatter.next(-half, half);
    if (!clearOfPaths(x, z)) continue;
    tree(e, scenery, ++placed, x, z, foliage);
  }
  for (int n = 0, placed = 0; placed < 16 && n < 400; ++n) {
    float x = scatter.next(-half, half), z = scatter.next(-half, half), size = scatter.next(1.0f, 3.0f);
    if (!clearOfPaths(x, z)) continue;
    rock(e, scenery, ++placed, x, z, size);
  }
}

void buildWaypoints(eng::Engine& e) {
  for (int i = 0; i < 20; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / 20.0f;
    object(e, "Waypoint" + std::to_string(i + 1), nullptr,
           eng::Vec3(kWaypointRing * std::cos(angle), 0.0f, kWaypointRing * std::sin(angle)));
  }
}

void addTouchControls(eng::GameObject* hud, const HuntPlayer& player) {
  auto* controls = hud->AddComponent<TouchControls>();
  controls->panel = hud;
  controls->walker = player.body->GetComponent<eng::kit::PlayerWalker>();
  controls->weapons = player.weapons;
}

HuntPlayer buildPlayer(eng::Engine& e, eng::Vec3 at) {
  HuntPlayer p;
  p.body = object(e, "Player", nullptr, at);
  p.body->setTag("Player");
  p.body->AddComponent<eng::CharacterController>();
  p.hitPoints = p.body->AddComponent<eng::kit::FPSPlayer>();
  p.weapons = p.body->AddComponent<eng::kit::WeaponManager>();
  auto* walker = p.body->AddComponent<eng::kit::PlayerWalker>();
  p.body->AddComponent<LookSettings>()->walker = walker;
  // The view sits just in front of the body, so its rays leave the capsule at once.
  p.view = object(e, "Main Camera", p.body, eng::Vec3(0.0f, 0.6f, 0.6f));
  p.view->setTag("MainCamera");
  p.view->AddComponent<eng::Camera>();
  p.view->AddComponent<eng::AudioListener>();
  walker->view = p.view;
  // The sway the view and the gun in hand take while walking, kept with the player.
  auto* sway = p.body->AddComponent<CamAndWeapAnims>();
  sway->camPosAnim = eng::Vec3(0.0f, 0.04f, 0.0f);
  sway->camAngleAnim = eng::Vec3(1.5f, 0.0f, 0.5f);
  sway->weapPosAnim = eng::Vec3(0.02f, 0.03f, 0.0f);
  sway->weapAngleAnim = eng::Vec3(2.0f, 1.0f, 0.0f);

  auto* knife = object(e, "Knife", p.view)->AddComponent<eng::kit::Weapon>();
  knife->meleeSwing = true;
  knife->range = 2.5f;
  p.weapons->weaponOrder.emplace_back(knife);
  for (const WeaponEntry& entry : huntingWeapons()) {
    auto* gun = object(e, entry.nameKey, p.view, eng::Vec3(0.25f, -0.25f, 0.5f))->AddComponent<eng::kit::Weapon>();
    gun->bulletsPerClip = entry.clip;
    gun->bulletsLeft = entry.clip;
    gun->ammo = entry.spare;
    gun->fireInterval = entry.interval;
    gun->damage = 20.0f + 80.0f * entry.damageBar;
    gun->fireSound = eng::makeClip(entry.nameKey + "_shot", 0.3f);
    p.weapons->weaponOrder.emplace_back(gun);
    p.roomWeapons.push_back(gun);
  }
  p.grenades = object(e, "Grenades", p.view)->AddComponent<eng::kit::Weapon>();
  p.grenades->throwsGrenades = true;
  p.grenades->bulletsPerClip = 1;
  p.grenades->bulletsLeft = 1;
  p.grenades->ammo = 2;
  p.weapons->grenadeIndex = static_cast<int>(p.weapons->weaponOrder.size());
  p.weapons->weaponOrder.emplace_back(p.grenades);
  addWeaponsInHand(e, p);
  return p;
}

DinoAi* addDino(eng::Engine& e, eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind) {
  const bool raptor = kind % 2 == 1;
  const float height = raptor ? 1.6f : 2.6f;
  eng::GameObject* body = creatureBody(e, group, raptor ? "Raptor" : "Dino", at, raptor ? 0.6f : 1.0f, height);
  const eng::Vec4 skin = raptor ? eng::Vec4(0.55f, 0.45f, 0.2f, 1.0f) : eng::Vec4(0.25f, 0.45f, 0.2f, 1.0f);
  shape(e, "Torso", eng::PrimitiveShape::Capsule, eng::Vec3(0.0f, height * 0.55f, 0.0f),
        eng::Vec3(height * 0.4f, height * 0.4f, height * 1.2f), skin, body);
  shape(e, "Head", eng::PrimitiveShape::Box, eng::Vec3(0.0f, height * 0.85f, height * 0.6f),
        eng::Vec3(height * 0.25f, height * 0.25f, height * 0.4f), skin, body);
  shape(e, "Tail", eng::PrimitiveShape::Capsule, eng::Vec3(0.0f, height * 0.5f, -height * 0.8f),
        eng::Vec3(height * 0.15f, height * 0.15f, height * 0.8f), skin, body);
  auto* clips = body->AddComponent<eng::Animation>();
  for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01", "die_01"}) clips->addClip(clip, 1.0f);
  auto* dino = body->AddComponent<DinoAi>();
  dino->Attacksound = eng::makeClip("bite", 0.5f);
  dino->Speed = raptor ? 1.3f : 1.0f;
  healthBar(e, body, height);
  addNameTag(e, body, raptor ? "name_raptor" : "name_dino", height + 0.8f, cam);
  return dino;
}

DeerAi* addDeer(eng::Engine& e, eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam) {
  const float height = 1.4f;
  eng::GameObject* body = creatureBody(e, group, "Deer", at, 0.5f, height);
  // The deer's clips sit on its model, a child of the creature.
  eng::GameObject* model = object(e, "DeerModel", body);
  const eng::Vec4 coat{0.6f, 0.4f, 0.25f, 1.0f};
  shape(e, "Torso", eng::PrimitiveShape::Capsule, eng::Vec3(0.0f, 1.0f, 0.0f), eng::Vec3(0.5f, 0.5f, 1.4f), coat, model);
  shape(e, "Neck", eng::PrimitiveShape::Cylinder, eng::Vec3(0.0f, 1.4f, 0.6f), eng::Vec3(0.2f, 0.6f, 0.2f), coat, model);
  auto* clips = model->AddComponent<eng::Animation>();
  for (const char* clip : {"idle", "walk", "run", "die"}) clips->addClip(clip, 1.0f);
  auto* deer = body->AddComponent<DeerAi>();
  deer->anim = clips;
  healthBar(e, body, height);
  addNameTag(e, body, "name_deer", height + 0.6f, cam);
  return deer;
}

}  // namespace content
