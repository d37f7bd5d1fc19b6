// The hit points of a thing the kit's weapons and explosions hurt: a kit-driven enemy, a crate.
// Its death either swaps in a ragdoll or simply removes the object; both pay the kill bounty once.
// On a game creature it is only the health bar's measure and its death does nothing.
#pragma once

#include "platform/component.h"
#include "platform/resources.h"

namespace eng::kit {

class DamageReceiver : public Component {
  ENG_COMPONENT(DamageReceiver)
  ENG_OPERATIONS
 public:
  float hitPoints = 100.0f;
  // The ragdoll put in the enemy's place when it dies; none: the enemy just goes.
  Prefab deadReplacement;
  float removeDelay = 0.0f;  // seconds the dead object stays

  static constexpr int kKillBounty = 70;  // coins per kit enemy

  void ApplyDamage(float damage);
  bool dead() const { return dead_; }

 private:
  void Die();
  void dieWithRagdoll();
  void dieWithoutRagdoll();
  void payBounty();

  bool dead_ = false;
};

}  // namespace eng::kit
