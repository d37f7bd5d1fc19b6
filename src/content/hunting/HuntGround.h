// What every hunting scene is built on: the ground with its trees and rocks, the twenty wander
// waypoints, the kit's player with the room's weapons, and the dinosaurs and deer.
#pragma once

#include <vector>

#include "platform/engine.h"

class DeerAi;
class DinoAi;

namespace eng::kit {
class FPSPlayer;
class Weapon;
class WeaponManager;
}  // namespace eng::kit

namespace content {

inline constexpr float kGroundSize = 240.0f;        // metres across
inline constexpr float kWaypointRing = 45.0f;        // metres from the middle
inline const eng::Vec3 kPlayerStart{0.0f, 1.1f, -70.0f};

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

// Ground, trees and rocks; the navigation mesh is baked from them when the scene loads.
void buildGround(eng::Engine& e, eng::Vec4 grass, eng::Vec4 foliage);
void buildWaypoints(eng::Engine& e);
HuntPlayer buildPlayer(eng::Engine& e, eng::Vec3 at);

// Prey tagged "Flesh", with a floating name tag turned to the camera.
DinoAi* addDino(eng::Engine& e, eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam, int kind);
DeerAi* addDeer(eng::Engine& e, eng::GameObject* group, eng::Vec3 at, eng::GameObject* cam);

// The floating name over a creature (kept apart: the 3D text shares names with the widgets).
void addNameTag(eng::Engine& e, eng::GameObject* creature, const std::string& nameKey, float height, eng::GameObject* cam);

}  // namespace content
