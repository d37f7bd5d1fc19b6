// Waypoints, clip names and the death report of the creatures.
#include "creatures/CreatureSupport.h"

#include <string>

#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "platform/engine.h"
#include "platform/kit/CombatEvents.h"
#include "platform/log.h"
#include "platform/physics/Rigidbody.h"

namespace creatures {

// Helpers that work on what the caller hands in and keep no state between calls. A waypoint that
// is not found keeps its empty slot, so entry i stands for Waypoint i + 1 and missingWaypoints can
// name the gaps from positions alone. On a death, layDown may run every frame, but
// reportDeathToLevel counts and pays on each call, so its caller has to make sure it runs once.
std::vector<eng::Ref<eng::GameObject>> findWaypoints(eng::Engine& engine) {
  std::vector<eng::Ref<eng::GameObject>> waypoints(kWaypointCount);
  for (int i = 0; i < kWaypointCount; ++i) waypoints[i] = engine.Find("Waypoint" + std::to_string(i + 1));
  return waypoints;
}

std::string missingWaypoints(const std::vector<eng::Ref<eng::GameObject>>& waypoints) {
  std::string missing;
  for (std::size_t i = 0; i < waypoints.size(); ++i)
    if (!waypoints[i]) missing += " Waypoint" + std::to_string(i + 1);
  return missing;
}

std::string shortClipName(const std::string& clipName) {
  // Cuts at the first '_': a name that begins with one gives an empty short name.
  auto cut = clipName.find('_');
  return cut == std::string::npos ? clipName : clipName.substr(0, cut);
}

void reportDeathToLevel(eng::Engine& engine, int coins, std::string_view creature, eng::Vec3 where) {
  const std::string who(creature);
  eng::GameObject* manager = engine.Find("GameManager");
  if (!manager) {
    eng::Debug::LogError(who + ": no GameManager, the death is not counted and no coins are paid");
    return;
  }
  // The mountain's own manager counts its prey by their tag every frame: nothing to take off.
  if (GameMaster* level = manager->GetComponent<GameMaster>())
    level->totalEnemy -= 1;
  else if (!manager->GetComponent<GameMaster1>())
    eng::Debug::LogError(who + ": GameManager has no level manager, the death is not counted");
  // Counting and paying are independent: with no level manager the coins are still paid.
  if (ScoreManager* wallet = manager->GetComponent<ScoreManager>()) {
    wallet->AddScore(coins);
    eng::kit::CombatEvents::announce(eng::kit::BountyPaid{coins, where});
  } else
    eng::Debug::LogError(who + ": GameManager has no ScoreManager, " + std::to_string(coins) + " coins not paid");
}

void layDown(eng::GameObject& creature) {
  creature.engine().Destroy(&creature, kRemovalDelay);
  if (eng::Rigidbody* body = creature.GetComponent<eng::Rigidbody>()) body->setIsKinematic(true);
}

}  // namespace creatures
