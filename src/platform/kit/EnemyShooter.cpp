// The kit enemy's shots at the player.
#include "platform/kit/EnemyShooter.h"

#include "platform/kit/CombatEvents.h"

#include "platform/engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/kit/GameHooks.h"
#include "platform/log.h"
#include "platform/physics/Physics.h"
#include "platform/time.h"

namespace eng::kit {

// Finds a target once, then fires from Update whenever the interval, the shooter's own life and
// the distance allow it. Each shot is a single ray, and what it meets first decides whether the
// player is hurt. A target set beforehand is kept, and without one canShoot stays false.
void EnemyShooter::Start() {
  if (!target) target = engine().FindWithTag("Player");
  if (!target) Debug::LogError("EnemyShooter on " + gameObject()->name() + ": no object tagged Player to shoot at");
}

void EnemyShooter::Update() {
  if (!canShoot()) return;
  // Counted from now, not from the last due time, so a long frame gives one shot and no burst to
  // catch up.
  nextShot_ = Time::time() + shotInterval;
  StartShot();
}

bool EnemyShooter::canShoot() const {
  if (!target || Time::time() < nextShot_) return false;
  // An enemy without a receiver counts as living.
  if (DamageReceiver* self = gameObject()->GetComponent<DamageReceiver>(); self && self->dead()) return false;
  return glm::distance(transform().position(), target->transform().position()) <= range;
}

// The shot flies straight at the player and hurts it unless something stands in between.
void EnemyShooter::StartShot() {
  ++shots_;
  reportMisTouch("EnemyShooter");
  const Vec3 from = transform().position() + Vec3(0.0f, 1.5f, 0.0f);
  const Vec3 to = target->transform().position() + Vec3(0.0f, 1.0f, 0.0f);
  RaycastHit hit;
  // The ray's ends are raised by different heights, so they can be farther apart than the origins
  // canShoot measured: a target 30 metres straight below is 30.5 away here.
  if (!Physics::Raycast(from, to - from, hit, range + 2.0f, sightMask)) return;
  GameObject* struck = hit.gameObject();
  if (!struck || (struck != target.get() && !struck->IsChildOf(target.get()))) return;
  if (FPSPlayer* player = target->GetComponent<FPSPlayer>()) {
    player->ApplyDamage(damage);
    CombatEvents::announce(PlayerHurt{transform().position(), damage});
  }
}

}  // namespace eng::kit
