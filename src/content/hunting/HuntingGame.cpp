// The build list of the hunting game and the weapon line-up.
#include "content/hunting/HuntingGame.h"

#include "creatures/WildSounds.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "shell/gameHealth.h"

namespace content {

const std::vector<WeaponEntry>& huntingWeapons() {
  // Weapon 4 is the quick start's weapon; 5, 6 and 7 are the advert weapons of the level.
  static const std::vector<WeaponEntry> weapons{
      {"gun_pistol", 0, 0.30f, 0.30f, 0.25f, 0.40f, 12, 60, 0.25f},
      {"gun_shotgun", 800, 0.55f, 0.20f, 0.60f, 0.25f, 6, 36, 0.6f},
      {"gun_rifle", 1500, 0.50f, 0.60f, 0.50f, 0.60f, 30, 120, 0.12f},
      {"gun_smg", 2000, 0.40f, 0.40f, 0.40f, 0.80f, 40, 160, 0.08f},
      {"gun_sniper", 3000, 0.85f, 0.95f, 0.70f, 0.20f, 5, 30, 1.0f},
      {"gun_crossbow", 3500, 0.70f, 0.60f, 0.60f, 0.20f, 1, 20, 1.2f},
      {"gun_minigun", 4500, 0.60f, 0.50f, 0.80f, 1.00f, 100, 300, 0.05f},
      {"gun_launcher", 6000, 1.00f, 0.70f, 1.00f, 0.15f, 1, 10, 1.5f},
  };
  return weapons;
}

// Pictures the game's code loads by name: the age-rating badges of the service buttons and the
// two backgrounds of the map-group switch.
void addPictures(eng::ResourceStore& resources) {
  for (const char* age : {"8", "12", "16", "18"}) resources.addPicture(std::string("My/Textrues/") + age);
  resources.addPicture("2");
  resources.addPicture("主界面图");
}

void registerHuntingGame(eng::Engine& engine) {
  addStringTables(engine.resources());
  addPictures(engine.resources());
  wild::addWildSounds();
  const std::array<void (*)(eng::Engine&), kHuntingScenes.size()> builders{
      buildHealth, buildLoadingScene, buildMainMenu, buildInventory,
      buildJungle, buildJungleNight,  buildMountain, buildArena};
  for (std::size_t i = 0; i < kHuntingScenes.size(); ++i)
    engine.scenes().addScene(std::string(kHuntingScenes[i]), builders[i]);
  gameHealth::InstallLaunchGuard(engine);
}

}  // namespace content
