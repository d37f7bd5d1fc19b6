// The first-person player: its hit points (the level managers read and refill them), the damage
// handler the kit's enemies and explosions call, and the report of the player's fall.
#pragma once

#include "platform/component.h"

namespace eng::kit {

class FPSPlayer : public Component {
  ENG_COMPONENT(FPSPlayer)
  ENG_OPERATIONS
 public:
  // 100 is a full bar. Creature bites subtract from it directly, so it may go below 0.
  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;

  void Update() override;

  // The damage handler: takes damage off the hit points (never below 0 through here).
  void ApplyDamage(float damage);
  // Adds hit points up to the maximum.
  void HealPlayer(float amount);
  bool dead() const { return hitPoints <= 0.0f; }

 private:
  bool fallReported_ = false;  // the fall of this life was reported once
};

}  // namespace eng::kit
