// Where a level is played: on a prey group, the player's start (and the way the player faces) and
// the twenty waypoints the level's prey wander between. The level manager applies it when it
// switches the group on, so each level of a mode starts in its own part of the map.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

class LevelGround : public eng::Component {
  ENG_COMPONENT(LevelGround)
 public:
  eng::Vec3 playerStart{0.0f};
  float playerYaw = 0.0f;           // degrees about y; 0 faces +z
  std::vector<eng::Vec3> waypoints;  // Waypoint1, Waypoint2, ... in order

  // Moves the player (tagged "Player"), the "StartPoint" and the waypoints there; a missing one is
  // logged and skipped.
  void apply();
};
