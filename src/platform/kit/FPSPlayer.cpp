// The first-person player's hit points and damage handler.
#include "platform/kit/FPSPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/GameHooks.h"

namespace eng::kit {

const OperationTable* FPSPlayer::operations() const {
  static const OperationTable table = OperationTable::of<FPSPlayer>({
      {"ApplyDamage", &FPSPlayer::ApplyDamage},
      {"HealPlayer", &FPSPlayer::HealPlayer},
  });
  return &table;
}

void FPSPlayer::Update() {
  if (!dead()) {
    fallReported_ = false;
    return;
  }
  if (fallReported_) return;
  fallReported_ = true;
  reportMisTouch("FPSPlayer");
}

void FPSPlayer::ApplyDamage(float damage) {
  // A NaN or negative amount would heal or poison the bar; neither is damage.
  if (!(damage > 0.0f) || dead()) return;
  hitPoints = std::max(0.0f, hitPoints - damage);
  reportMisTouch("FPSPlayer");
}

void FPSPlayer::HealPlayer(float amount) {
  if (!(amount > 0.0f)) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

}  // namespace eng::kit
