// What every hunting scene is built on: the terrain of its description with its forest and rocks,
// the twenty wander waypoints, each level's spot, the kit's player with the room's weapons. The
// prey are in CreatureModels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/hunting/SceneDescription.h"
#include "platform/engine.h"
#include "platform/terrain/Heightfield.h"

class LevelGround;

namespace eng::kit {
class FPSPlayer;
class Weapon;
class WeaponManager;
}  // namespace eng::kit

namespace content {

inline constexpr float kStartHeight = 1.1f;  // the player's body above the ground at the start
inline constexpr int kWaypoints = 20;

struct HuntPlayer {
  eng::GameObject* body = nullptr;
  eng::GameObject* view = nullptr;  // the camera, tagged "MainCamera"
  eng::kit::FPSPlayer* hitPoints = nullptr;
  eng::kit::WeaponManager* weapons = nullptr;
  std::vector<eng::kit::Weapon*> roomWeapons;  // room order; kit position = room index + 1
  eng::kit::Weapon* grenades = nullptr;
};

// The on-screen stick, look surface and action buttons of a touch screen, on the HUD panel.
void addTouchControls(eng::GameObject* hud, const HuntPlayer& player);

// The ground a scene stands on: its description and the terrain made from it (made once per
// scene and kept, so a scene loads again quickly).
struct HuntGround {
  const SceneDescription* description = nullptr;
  std::shared_ptr<const eng::Heightfield> field;
  // The solid props' footprints as circles: (x, z) and radius.
  const std::vector<eng::Vec3>* solids = nullptr;

  const LevelSpot& spot(int level) const;  // 1-based; the last spot past the end
  // The nearest point to (x, z) on dry, gentle ground clear of the solid props, at the ground's
  // height.
  eng::Vec3 groundPoint(eng::Vec2 xz) const;
  eng::Vec3 playerStart(int level) const;
  float playerYaw(int level) const;  // faces the level's prey
  std::vector<eng::Vec3> waypoints(int level) const;
  // `count` prey places of a level spread over its prey area; with firstInSight, level 1's first
  // two stand 42 m in front of the start instead.
  std::vector<eng::Vec3> preyPlaces(int level, int count, bool firstInSight = true) const;
};

// The scene's terrain (drawn, solid and walkable), its vegetation with the trees and rocks solid,
// and the twenty waypoints at level 1's spot. `scene` names assets/scenes/<scene>.json; `levels`
// is how many level spots the scene needs.
HuntGround buildGround(eng::Engine& e, const std::string& scene, int levels);
// Puts the level's spot on its prey group, for the level manager to apply.
::LevelGround* addLevelGround(eng::GameObject* group, const HuntGround& ground, int level);
HuntPlayer buildPlayer(eng::Engine& e, eng::Vec3 at, float yaw = 0.0f);

// What floats over a creature, `height` metres up: its name (turned to the camera) and, once it is
// hurt, its health bar; both hidden behind the ground and obstacles and faded with distance (kept
// apart: the 3D text shares names with the widgets).
void addOverhead(eng::Engine& e, eng::GameObject* creature, const std::string& nameKey, float height, eng::GameObject* cam);

}  // namespace content
