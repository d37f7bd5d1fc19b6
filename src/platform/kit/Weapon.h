// One weapon of the kit in the player's hands: a gun firing hitscan rays from the view centre, a
// melee weapon striking within its reach, or grenades thrown ahead. Clip, spare ammunition and
// reload are counted here; the weapon manager decides which weapon is out.
#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/physics/Physics.h"
#include "platform/resources.h"
#include "platform/routine.h"

namespace eng::kit {

class Weapon : public Component {
  ENG_COMPONENT(Weapon)
 public:
  // The owned flag: the manager selects only weapons the player has. The game rewrites it at
  // any frame.
  bool haveWeapon = true;
  bool meleeSwing = false;
  bool throwsGrenades = false;
  float damage = 25.0f;
  float range = 1000.0f;        // metres; a melee weapon's reach, e.g. 2.5
  float force = 20.0f;          // impulse given to a struck rigid body
  LayerMask hitMask = kDefaultRaycastLayers;
  int bulletsPerClip = 30;
  int bulletsLeft = 30;         // in the clip
  int ammo = 90;                // spare, outside the clip
  float fireInterval = 0.1f;    // seconds between shots or blows
  float reloadTime = 1.5f;      // seconds
  float shellDelay = 0.05f;     // seconds from the shot to the spent case flying out
  // Grenades: where they land, how long they burn and what they do.
  float throwDistance = 12.0f;
  float grenadeFuse = 2.0f;
  float grenadeRadius = 6.0f;
  float grenadeDamage = 200.0f;
  AudioClipRef fireSound;

  void Update() override;

  // One shot, blow or throw; false when the weapon cannot fire now (cooling down, reloading,
  // empty). An empty gun starts reloading instead.
  bool Fire();
  // Starts a reload; false when full, already reloading or out of spare ammunition.
  bool Reload();
  void AddAmmo(int rounds);
  bool reloading() const { return reloadDue_ >= 0.0; }

 private:
  bool cooling() const;
  void clickEmpty();
  Ray aimRay() const;
  void strike();
  void applyHit(const RaycastHit& hit);
  void throwGrenade();
  void finishReload();
  Routine EjectShell();

  double nextFire_ = 0.0;
  double nextClick_ = 0.0;   // an empty trigger clicks again from then
  double reloadDue_ = -1.0;  // scaled time the reload ends; < 0 while not reloading
  mutable bool warnedNoCamera_ = false;
};

}  // namespace eng::kit
