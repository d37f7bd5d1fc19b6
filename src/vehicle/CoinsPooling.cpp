// Creating the highway coins once and re-strewing them ahead of the player.
#include "vehicle/CoinsPooling.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {
// Fills the highway with one coin per template and keeps moving those same coins, so no coin is
// created after Initializing. Initializing has to run before the per-frame pass has anything to
// do, and each further call would add another set to pooledObjects. Both paths place a coin
// through strewAhead, which takes x from a random lane marker and z from the player's position
// plus a random lead. Forward is +z throughout.
constexpr float kBehindLimit = 20.0f;
constexpr int kNearest = 100;
constexpr int kFarthest = 4999;
}  // namespace

void CoinsPooling::Update() { AnimateObjects(); }

void CoinsPooling::Initializing() {
  if (trafficCarsSpawnLines.empty()) eng::Debug::LogError("CoinsPooling: no lane markers, no coins");
  if (!player) eng::Debug::LogError("CoinsPooling: no player to strew the coins around");
  if (trafficCarsSpawnLines.empty() || !player) return;
  pooledObjects.reserve(coins.size());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    if (!coins[i]) {
      eng::Debug::LogError("CoinsPooling: coin template " + std::to_string(i) + " is empty");
      continue;
    }
    eng::GameObject* coin = engine().Instantiate(coins[i], gameObject());
    if (!coin) continue;
    // strewAhead keeps the coin's current height, so this starting point settles the y the coin
    // has from then on.
    coin->transform().setLocalPosition(eng::Vec3(0.0f));
    // The result is not needed here: a coin that found no marker is still pooled, and
    // AnimateObjects tries again once it counts as out of range.
    strewAhead(*coin);
    pooledObjects.emplace_back(coin);
  }
}

// Runs every frame with nothing to allocate: the coins are only moved and shown.
void CoinsPooling::AnimateObjects() {
  eng::GameObject* target = player.get();
  if (!target) return;
  const eng::Vec3 playerPos = target->transform().position();
  for (const auto& ref : pooledObjects) {
    eng::GameObject* coin = ref.get();
    if (!coin) continue;
    const eng::Vec3 p = coin->transform().position();
    // A coin stays while it is within distance and at most 20 behind. With the player at z 1000, a
    // coin at 985 stays and one at 979 is moved. The distance has to exceed the farthest lead, or
    // a freshly strewn coin would be moved again on the next frame.
    if (glm::distance(playerPos, p) <= distance && playerPos.z - p.z <= kBehindLimit) continue;
    // Shown again: the collector hides a coin it picked up.
    if (strewAhead(*coin) && !coin->activeSelf()) coin->SetActive(true);
  }
}

// Reads player without a check, so callers must have made sure that it is set. False means the
// coin was not moved.
bool CoinsPooling::strewAhead(eng::GameObject& coin) {
  const int lanes = static_cast<int>(trafficCarsSpawnLines.size());
  if (lanes == 0) return false;
  eng::GameObject* marker = trafficCarsSpawnLines[static_cast<std::size_t>(eng::Random::Range(0, lanes))].get();
  if (!marker) {
    eng::Debug::LogError("CoinsPooling: a lane marker is not set");
    return false;
  }
  // The upper bound is exclusive, hence the + 1: leads run from 100 to 4999.
  const float ahead = static_cast<float>(eng::Random::Range(kNearest, kFarthest + 1));
  const eng::Vec3 current = coin.transform().position();
  coin.transform().setPosition(eng::Vec3(marker->transform().position().x, current.y,
                                         player->transform().position().z + ahead));
  return true;
}
