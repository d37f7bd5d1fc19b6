// The hunting game as content: its build list, its string tables, the scene builders and the
// weapon line-up that the weapon room and the hunting scenes share.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
class ResourceStore;
}  // namespace eng

namespace content {

// Build order: the launch guard sends every start to index 0.
inline constexpr std::array<std::string_view, 8> kHuntingScenes{
    "health", "LoadingScene", "MainMenu", "Inventory", "Jungle", "Jungle1", "Mountain", "Arena"};

// One weapon of the room and of the player's hands, in room order.
struct WeaponEntry {
  std::string nameKey;  // string-table key of the display name
  int price = 0;        // coins
  float damageBar = 0, rangeBar = 0, powerBar = 0, ammoBar = 0;  // the room's stat bars, 0..1
  int clip = 30;        // rounds per clip in the level
  int spare = 90;
  float interval = 0.1f;  // seconds between shots
};
const std::vector<WeaponEntry>& huntingWeapons();

// Levels per mode on the level-select screens.
inline constexpr int kModernLevels = 15;
inline constexpr int kMapLevels = 10;

// The string tables "zh" and "en", and every key they hold.
void addStringTables(eng::ResourceStore& resources);
void addPictures(eng::ResourceStore& resources);
std::vector<std::string> stringTableKeys();

// Registers the string tables, the build list and the launch guard on a fresh engine.
void registerHuntingGame(eng::Engine& engine);

void buildHealth(eng::Engine& e);
void buildLoadingScene(eng::Engine& e);
void buildMainMenu(eng::Engine& e);
void buildInventory(eng::Engine& e);
void buildJungle(eng::Engine& e);
void buildJungleNight(eng::Engine& e);
void buildMountain(eng::Engine& e);
void buildArena(eng::Engine& e);

}  // namespace content
