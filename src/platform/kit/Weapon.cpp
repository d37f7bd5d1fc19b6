// Firing, striking, throwing and reloading one kit weapon.
#include "platform/kit/Weapon.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/kit/CombatEvents.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/Explosion.h"
#include "platform/kit/GameHooks.h"
#include "platform/kit/HittableCreature.h"
#include "platform/log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time.h"

namespace eng::kit {

// Runs one weapon's cycle of firing and reloading against game time. Fire checks the timers and
// the clip, then sends a shot or a blow through strike and applyHit, or sets down a fused grenade.
// On an empty gun it calls Reload instead, which only stores a due time. A later Update sees that
// time pass and has finishReload move rounds from the spares to the clip, so a reload completes
// only while Update runs.
void Weapon::Update() {
  if (reloading() && Time::time() >= reloadDue_) finishReload();
}

bool Weapon::Fire() {
  if (reloading() || cooling()) return false;
  if (!meleeSwing && bulletsLeft <= 0) {
    Reload();
    return false;
  }
  nextFire_ = Time::time() + fireInterval;
  if (AudioSource* source = gameObject()->GetComponent<AudioSource>(); source && fireSound)
    source->PlayOneShot(fireSound);
  CombatEvents::announce(WeaponShot{this});
  // A blow returns before the clip is counted down, so melee weapons use no ammunition, and
  // neither blows nor throws eject a case.
  if (meleeSwing) {
    strike();
    return true;
  }
  --bulletsLeft;
  if (throwsGrenades) {
    throwGrenade();
    return true;
  }
  strike();
  StartCoroutine(EjectShell());
  return true;
}

bool Weapon::Reload() {
  if (meleeSwing || reloading() || bulletsLeft >= bulletsPerClip || ammo <= 0) return false;
  reloadDue_ = Time::time() + reloadTime;
  return true;
}

void Weapon::AddAmmo(int rounds) {
  if (rounds > 0) ammo += rounds;
}

bool Weapon::cooling() const { return Time::time() < nextFire_; }

// Straight out of the middle of the view; without a view camera, along the weapon itself.
Ray Weapon::aimRay() const {
  if (Camera* view = Camera::main()) return view->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f));
  // The flag holds the error to one line per weapon; it is mutable because aiming is const.
  if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    Debug::LogError("Weapon on " + gameObject()->name() + ": no camera tagged MainCamera, aiming along the weapon");
  }
  return Ray{transform().position(), transform().forward()};
}

void Weapon::strike() {
  RaycastHit hit;
  if (Physics::Raycast(aimRay(), hit, range, hitMask)) applyHit(hit);
}

// The checks don't exclude each other: one object can count as a creature, explode and take damage
// from the same hit.
void Weapon::applyHit(const RaycastHit& hit) {
  GameObject* struck = hit.gameObject();
  if (!struck) return;
  const bool creature = HittableCreature::NotifyWeaponHit(struck);
  // An explosive barrel goes off when shot.
  if (Explosion* barrel = struck->GetComponent<Explosion>(); barrel && barrel->explodeOnHit) barrel->Explode();
  DamageReceiver* receiver = struck->GetComponent<DamageReceiver>();
  if (receiver) receiver->ApplyDamage(damage);
  CombatEvents::announce(WeaponHit{this, struck, hit.point, hit.normal, creature || receiver});
  if (Rigidbody* body = hit.rigidbody; body && !body->isKinematic())
    body->AddForceAtPosition(aimRay().direction * force, hit.point, ForceMode::Impulse);
}

// The grenade lands where the view points, at most throwDistance away, and goes off after its fuse.
void Weapon::throwGrenade() {
  Ray ray = aimRay();
  RaycastHit hit;
  Vec3 landing = Physics::Raycast(ray, hit, throwDistance, hitMask) ? hit.point : ray.GetPoint(throwDistance);
  GameObject* grenade = engine().CreateObject("Grenade");
  grenade->transform().setPosition(landing);
  Explosion* blast = grenade->AddComponent<Explosion>();
  blast->fuse = grenadeFuse;
  blast->radius = grenadeRadius;
  blast->damage = grenadeDamage;
}

void Weapon::finishReload() {
  // Cleared first, so the reload ends even when no round can be moved.
  reloadDue_ = -1.0;
  // With a clip of 30, 12 left and 10 spare, min(18, 10) moves 10 rounds, leaving 22 in the clip
  // and no spares.
  int wanted = std::min(bulletsPerClip - bulletsLeft, ammo);
  if (wanted <= 0) return;
  bulletsLeft += wanted;
  ammo -= wanted;
}

Routine Weapon::EjectShell() {
  // Fire has already returned by the time this wait ends, so the case appears beside the weapon's
  // position then, not at the shot.
  co_await WaitSeconds(shellDelay);
  GameObject* shell = engine().CreateObject("ShellCase");
  shell->transform().setPosition(transform().position() + transform().right() * 0.1f);
  engine().Destroy(shell, 2.0f);
  reportMisTouch("Weapon");
}

}  // namespace eng::kit
