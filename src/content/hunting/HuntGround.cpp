// The hunting ground and the player.
#include "content/hunting/HuntGround.h"

#include <cmath>
#include <string>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/HuntSounds.h"
#include "content/hunting/WeaponsInHand.h"
#include "creatures/CamAndWeapAnims.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/EffectBank.h"
#include "platform/audio/Footsteps.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/PlayerWalker.h"
#include "shell/LookSettings.h"
#include "weapons/TouchControls.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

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
  p.body->AddComponent<eng::Footsteps>();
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
  knife->fireSound = eng::EffectBank::clip(eng::effects::knifeSwing);
  p.weapons->weaponOrder.emplace_back(knife);
  for (const WeaponEntry& entry : huntingWeapons()) {
    auto* gun = object(e, entry.nameKey, p.view, eng::Vec3(0.25f, -0.25f, 0.5f))->AddComponent<eng::kit::Weapon>();
    gun->bulletsPerClip = entry.clip;
    gun->bulletsLeft = entry.clip;
    gun->ammo = entry.spare;
    gun->fireInterval = entry.interval;
    gun->damage = 20.0f + 80.0f * entry.damageBar;
    gun->fireSound = shotSoundOf(entry.nameKey);
    p.weapons->weaponOrder.emplace_back(gun);
    p.roomWeapons.push_back(gun);
  }
  p.grenades = object(e, "Grenades", p.view)->AddComponent<eng::kit::Weapon>();
  p.grenades->throwsGrenades = true;
  p.grenades->bulletsPerClip = 1;
  p.grenades->bulletsLeft = 1;
  p.grenades->ammo = 2;
  p.grenades->fireSound = eng::EffectBank::clip(eng::effects::grenadeThrow);
  p.weapons->grenadeIndex = static_cast<int>(p.weapons->weaponOrder.size());
  p.weapons->weaponOrder.emplace_back(p.grenades);
  addWeaponsInHand(e, p);
  return p;
}

}  // namespace content
