// The vehicle free-roam template as content: its build list (the menu first), the templates the
// catalogue and the pools load, and the scene builders.
#pragma once

#include <array>
#include <string_view>

#include "platform/resources.h"

namespace eng {
class Engine;
class ResourceStore;
}  // namespace eng

namespace roam {

inline constexpr std::string_view kMenuScene = "VehicleMenu";
// Build order: the menu is index 0, where the gameplay menu's way back leads.
inline constexpr std::array<std::string_view, 6> kRoamScenes{
    kMenuScene, "Free_Roam", "Parking_Lot", "Arena", "Town_Highway", "Town_Highway_Night"};

// Lanes of the highway (world x) and the values the pools need to match them.
inline constexpr std::array<float, 4> kLaneX{-6.0f, -2.0f, 2.0f, 6.0f};
inline constexpr float kTrafficDistance = 520.0f;  // past the 499 m spawn window plus the lane spread
inline constexpr float kCoinDistance = 5100.0f;    // past the 4999 m strewing window
inline constexpr int kRoadSegments = 10;           // ten segments of 24.14 m: 241.4 m in all
inline constexpr int kTrafficCars = 20;
inline constexpr int kHighwayCoins = 50;

// Vehicle prices by index, and the stages each vehicle is barred from.
inline constexpr std::array<int, 11> kVehiclePrices{0, 500, 800, 1200, 1500, 2000, 2500, 3000, 4000, 5000, 6000};

// One of the three traffic cars of the highway (0 sedan, 1 van, 2 bus), and a highway coin.
eng::Prefab trafficCarTemplate(int kind);
eng::Prefab coinTemplate();

// "PlayerVehicles/Travis" .. "PlayerVehicles/Tiger" and "LightShaft".
void addVehicleTemplates(eng::ResourceStore& resources);
// Templates, build list and the first scene's start: everything the vehicle-roam program needs.
void registerVehicleRoam(eng::Engine& engine);

void buildVehicleMenu(eng::Engine& e);
void buildFreeRoam(eng::Engine& e);
void buildParkingLot(eng::Engine& e);
void buildArena(eng::Engine& e);
void buildTownHighway(eng::Engine& e);
void buildTownHighwayNight(eng::Engine& e);

}  // namespace roam
