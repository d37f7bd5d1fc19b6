// What dinosaurs and deer share: the twenty wander waypoints, the short names of clips, and the
// report of a death to the level (prey count and coins) with the removal that follows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class Engine;
class GameObject;
}

namespace creatures {

constexpr int kWaypointCount = 20;
// A dead creature lies this long before its object goes.
constexpr float kRemovalDelay = 4.4f;

// Waypoint1 .. Waypoint20 by name; an entry stays empty where the scene has no such object.
std::vector<eng::Ref<eng::GameObject>> findWaypoints(eng::Engine& engine);
// " Waypoint4 Waypoint9" for the entries that stayed empty; "" when the scene has them all.
std::string missingWaypoints(const std::vector<eng::Ref<eng::GameObject>>& waypoints);
// The clip name up to its first '_' ("walk_fast" -> "walk"), the whole name without one.
std::string shortClipName(const std::string& clipName);
// Takes the creature off the prey count of "GameManager" and pays coins through its wallet.
// Whatever is missing is logged (naming the creature) and skipped. A paid death is announced
// with the place the creature lay (the HUD shows the coins).
void reportDeathToLevel(eng::Engine& engine, int coins, std::string_view creature, eng::Vec3 where);
// Every frame of the dead state: the earliest removal wins, and the body stops being pushed.
void layDown(eng::GameObject& creature);

}  // namespace creatures
