// The player is put down where the level starts; the physics step picks the new place up.
#include "hunt/LevelGround.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

// Moves the scene's objects, found by tag or name, to the places stored on this component. Each
// lookup stands alone, so a missing object does not stop the ones after it, and an empty waypoint
// list moves no waypoint.
void LevelGround::apply() {
  eng::Engine& e = engine();
  const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
  if (eng::GameObject* player = e.FindWithTag("Player")) {
    player->transform().setPosition(playerStart);
    player->transform().setLocalEulerAngles(eng::Vec3(0.0f, playerYaw, 0.0f));
  } else {
    eng::Debug::LogError("LevelGround on " + owner + ": no player tagged \"Player\" to put at the start");
  }
  if (eng::GameObject* start = e.Find("StartPoint")) start->transform().setPosition(playerStart);
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    // Names count from 1 and the list from 0, so entry 0 moves Waypoint1.
    const std::string name = "Waypoint" + std::to_string(i + 1);
    if (eng::GameObject* w = e.Find(name))
      w->transform().setPosition(waypoints[i]);
    else
      eng::Debug::LogError("LevelGround on " + owner + ": no " + name + " to move");
  }
}
