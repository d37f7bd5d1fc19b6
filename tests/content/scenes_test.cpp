// The hunting game's scenes as content: the build list, what each scene holds, and that each one
// loads cleanly once the start-up chain has run.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "content/hunting/HuntingGame.h"
#include "content/play/PlaySession.h"
#include "content_support.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "hunt/GameMaster.h"
#include "platform/kit/WeaponManager.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shared/LocalizationManagers.h"
#include "shared/LocalizationText.h"
#include "shared/SFXAmbient.h"
#include "weapons/GunLockManagemnt.h"
#include "weapons/WeaponSwitch.h"

using content_test::errorLines;
using content_test::headlessOptions;
using content_test::joined;

namespace {

// Members are initialised in the order they stand here, so the temporary file has to come before
// the session that is built with its pointer. Every GameRun is a whole launch up to the menu,
// which is why tests make a new one where state must not carry over.
struct GameRun {
  std::FILE* out = std::tmpfile();
  play::PlaySession session{headlessOptions(), "", out};

  // The log is emptied before the launch, so lines left by an earlier test cannot count against
  // this one. The wait uses EXPECT because gtest's ASSERT macros return from the function and
  // cannot be used in a constructor.
  GameRun() {
    eng::Debug::clear();
    session.launch();
    EXPECT_TRUE(session.untilScene("MainMenu", 30.0));
  }
  ~GameRun() { std::fclose(out); }

  eng::Engine& engine() { return session.engine(); }
  // Straight to a scene, as a level button or the weapon room would load it.
  void enter(const std::string& scene) {
    // Loading is asked for here and then waited for, up to 5 seconds. The 30 frames that follow
    // let the new scene's objects run before the test looks at them.
    engine().scenes().LoadScene(scene);
    ASSERT_TRUE(session.untilScene(scene, 5.0));
    session.frames(30);
  }
  // Reads back everything the session has written so far. The flush pushes buffered text into the
  // file before the rewind, and the read ends at the end of the file, so later output is added
  // behind it. The character is held as an int because EOF must stay distinct from every byte
  // value.
  std::string printed() {
    std::fflush(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    return text;
  }
};

// Searches the click bindings of the buttons for one that calls operation `op` on a component of
// class `cls`. An empty `arg` accepts whatever argument the binding carries, while "6" matches
// only a binding whose argument describes itself as "6". Bindings without a target are passed over
// before their type is asked for.
bool boundAnywhere(eng::Engine& e, const std::string& cls, const std::string& op, const std::string& arg) {
  for (eng::Button* b : e.FindObjectsOfType<eng::Button>(true))
    for (const eng::WidgetBinding& binding : b->onClick)
      if (binding.target && binding.target->typeName() == cls && binding.operation == op &&
          (arg.empty() || binding.argument.describe() == arg))
        return true;
  return false;
}

}  // namespace

TEST(HuntingScenes, BuildListRunsFromTheNoticeToTheHuntingGrounds) {
  const std::vector<std::string_view> expected{"health", "LoadingScene", "MainMenu", "Inventory",
                                               "Jungle", "Jungle1",      "Mountain"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(content::kHuntingScenes[i], expected[i]) << i;
}

TEST(HuntingScenes, ALaunchPassesTheNoticeAndTheLoadingScreenBeforeTheMenu) {
  GameRun run;
  // The whole output is compared, so an extra scene, a missing one or a changed order fails, as
  // does any other line printed on the way to the menu.
  EXPECT_EQ(run.printed(), "scene: health\nscene: LoadingScene\nscene: MainMenu\n");
  // The bridge of the notice scene is still there in the menu, talking as on a phone would.
  ASSERT_NE(Constant::get(), nullptr);
  EXPECT_FALSE(Constant::get()->isTest);
  EXPECT_EQ(run.engine().prefs().GetString(keys::lang), "zh");
}

TEST(HuntingScenes, EveryScenePlaysItsFirstSecondWithoutAnErrorLine) {
  for (std::string_view scene : content::kHuntingScenes) {
    // A fresh launch for each scene keeps preferences and objects of one scene from influencing
    // the next.
    GameRun run;
    // The mode is stored before the scene is entered, so it is already there when the scene's
    // components start.
    run.engine().prefs().SetString(keys::mode, keys::modeModernDay);
    // Drops what the launch logged, so an error line found below comes from this scene or from the
    // change to it.
    eng::Debug::clear();
    run.enter(std::string(scene));
    // With the 30 frames already run by enter() this makes 60, one second at the engine's 60
    // frames a second.
    run.session.frames(30);
    EXPECT_EQ(joined(errorLines()), "") << scene;
  }
}

TEST(HuntingScenes, TheMenuCarriesEveryButtonOfTheMainMenu) {
  GameRun run;
  // Each row is the class, the operation and the argument a button must be bound to. An empty
  // third column leaves the argument open, and the level loaders name theirs, such as "15" or
  // "10".
  const struct {
    const char *cls, *op, *arg;
  } rows[] = {
      {"MenuManager", "startGame", ""},     {"MenuManager", "Showroom", ""},
      {"MenuManager", "onChangeLangClick", ""}, {"MenuManager", "AddCoins", ""},
      {"MenuManager", "openInsert", ""},    {"MenuManager", "ChangeState", "6"},
      {"MenuManager", "clickYS", ""},       {"MenuManager", "MainQuit", ""},
      {"MenuManager", "yes", ""},           {"MenuManager", "No", ""},
      {"ButtonMgr", "exit", ""},            {"ButtonMgr", "clickYS", ""},
      {"ButtonMgr", "more", ""},            {"ButtonMgr", "changeLang", ""},
      {"ButtonMgr", "clickReward", ""},     {"MusicManager1", "SoundOnOff", ""},
      {"MusicManager1", "MusicOnOff", ""},  {"MusicManager", "setMusic", "0"},
      {"MusicManager", "setMusic", "1"},    {"ScoreManager", "clickGetCoin", ""},
      {"ScoreManager", "yes", ""},          {"ScoreManager", "no", ""},
      {"LockingManagementModren", "LoadLevel1", "15"}, {"LockingManagementModren", "clickUnlockLevel", ""},
      {"LockingManagementModrenNight", "LoadLevel1", "15"}, {"LockingManagementAncient", "LoadLevel1", "15"},
      {"LockingManagementDesert", "LoadDesertLevel", "10"}, {"LockingManagementJungle", "LoadJungleLevel", "10"},
      {"LockingManagementMountain", "LoadMountainLevel", "10"}, {"RewardDayLevelPanel", "ClickUnlockDay", ""},
      {"RewardNightLevelPanel", "ClickUnlockNight", ""}, {"RewardModePanel", "ClickUnlockMode", ""},
      {"RewardModePanel", "ClickUnlockMode_1", ""}, {"RewardPanel", "ClickRewardDoubleCoins", ""},
      {"RewardPanel", "ShowRewardPanel", ""}, {"ControllerType", "Check", ""},
      {"GraphicsLensFlares", "Check", ""},  {"PanelSwitching", "Swape", "QuitDialog"},
      {"ButtonSkip", "OnClick", ""},
  };
  // EXPECT rather than ASSERT lets the loop go on, so one run names every binding that is lacking.
  for (const auto& row : rows)
    EXPECT_TRUE(boundAnywhere(run.engine(), row.cls, row.op, row.arg)) << row.cls << "." << row.op << " " << row.arg;
}

TEST(HuntingScenes, EveryStringTableKeyTheScenesUseIsInBothLanguages) {
  // A set, because the same key may be used by several labels and scenes and needs to be looked up
  // only once.
  std::set<std::string> used;
  for (std::string_view scene : content::kHuntingScenes) {
    GameRun run;
    run.enter(std::string(scene));
    // Keys come from two places: the localized labels, and the weapon room's list of names, which
    // holds keys as plain strings.
    for (auto* text : run.engine().FindObjectsOfType<LocalizationText>(true)) used.insert(text->key);
    for (auto* room : run.engine().FindObjectsOfType<WeaponSwitch>(true))
      used.insert(room->gameObjectNames.begin(), room->gameObjectNames.end());
  }
  // Guards the loop below, which would pass without checking anything if the scenes had yielded no
  // keys.
  ASSERT_GT(used.size(), 50u);
  LocalizationManagers* tables = LocalizationManagers::GetInstance();
  for (const std::string& key : used) {
    EXPECT_TRUE(tables->dic1.count(key)) << "zh lacks " << key;
    EXPECT_TRUE(tables->dic2.count(key)) << "en lacks " << key;
  }
}

TEST(HuntingScenes, TheWeaponRoomShowsEightWeaponsWithPricesStatsAndNames) {
  GameRun run;
  run.enter("Inventory");
  auto* room = run.engine().FindObjectOfType<WeaponSwitch>();
  ASSERT_NE(room, nullptr);
  EXPECT_GE(room->weapon.size(), 8u);
  // These lists run parallel to the weapons, one entry each, so a weapon added without its price,
  // stats or name key shows up as a differing length.
  for (std::size_t n : {room->prices.size(), room->damagesValues.size(), room->rangeValues.size(),
                        room->powerValues.size(), room->ammoValues.size(), room->gameObjectNames.size()})
    EXPECT_EQ(n, room->weapon.size());
  EXPECT_TRUE(room->damageSlider && room->rangeSlider && room->powerSlider && room->ammoSlider);
  // The first weapon costs nothing.
  EXPECT_EQ(room->prices[0], 0);
}

TEST(HuntingScenes, TheHuntingGroundsHoldWaypointsAndFifteenGrowingPreyGroups) {
  for (const char* scene : {"Jungle", "Jungle1"}) {
    GameRun run;
    run.enter(scene);
    // Waypoints are looked up by name and numbered from 1, the same names Waypoint1 to Waypoint20
    // that the deer reports when a scene lacks them.
    for (int i = 1; i <= 20; ++i) EXPECT_NE(run.session.findObject("Waypoint" + std::to_string(i)), nullptr) << i;
    auto* master = run.engine().FindObjectOfType<GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->gameObject()->name(), "GameManager");
    ASSERT_EQ(master->enemyLevels.size(), 15u);
    // Each group must hold more animals than the one before. The first needs at least one dinosaur
    // and one deer, so at least 2, and the fifteenth therefore at least 16.
    std::size_t before = 0;
    for (auto& group : master->enemyLevels) {
      auto dinos = group->GetComponentsInChildren<DinoAi>(true);
      auto deer = group->GetComponentsInChildren<DeerAi>(true);
      EXPECT_FALSE(dinos.empty());
      EXPECT_FALSE(deer.empty());
      EXPECT_GT(dinos.size() + deer.size(), before) << group->name();
      before = dinos.size() + deer.size();
      // The crosshair and the creature health bar tell prey by this tag, so an untagged animal
      // would be treated like a rock.
      for (auto* d : dinos) EXPECT_TRUE(d->gameObject()->CompareTag("Flesh"));
      for (auto* d : deer) EXPECT_TRUE(d->gameObject()->CompareTag("Flesh"));
    }
  }
}

TEST(HuntingScenes, TheKitCarriesTheRoomsWeaponsOnePlaceOn) {
  GameRun run;
  // Both preferences are written before the scene loads, since the weapon in hand is settled while
  // it starts.
  run.engine().prefs().SetInt(keys::currentWeapon, 3);
  run.engine().prefs().SetInt(keys::weaponKey(3), 1);
  run.enter("Jungle");
  auto* loadout = run.engine().FindObjectOfType<GunLockManagemnt>();
  auto* hands = run.engine().FindObjectOfType<eng::kit::WeaponManager>();
  ASSERT_TRUE(loadout && hands);
  ASSERT_EQ(loadout->weaponObje.size(), content::huntingWeapons().size());
  // The kit's order is shifted by one against the loadout: loadout entry 0 is kit entry 1, and so
  // on. Chosen weapon 3 therefore comes out as index 4 below.
  for (std::size_t i = 0; i < loadout->weaponObje.size(); ++i)
    EXPECT_EQ(loadout->weaponObje[i].get(), hands->weaponOrder[i + 1].get()) << i;
  EXPECT_EQ(hands->currentIndex(), 4);  // the chosen weapon is in hand
}

TEST(HuntingScenes, TheNightJungleIsDarkerAndHasItsAmbience) {
  float daylight = 0.0f, nightlight = 0.0f;
  {
    // The inner block ends the daylight run before the night run is launched, so two sessions
    // never live at once. Only the intensity is carried out of it.
    GameRun run;
    run.enter("Jungle");
    daylight = run.engine().FindObjectOfType<eng::Light>()->intensity;
    EXPECT_EQ(run.engine().FindObjectOfType<SFXAmbient>(), nullptr);
  }
  GameRun run;
  run.enter("Jungle1");
  nightlight = run.engine().FindObjectOfType<eng::Light>()->intensity;
  EXPECT_LT(nightlight, daylight);
  auto* ambience = run.engine().FindObjectOfType<SFXAmbient>();
  ASSERT_NE(ambience, nullptr);
  EXPECT_TRUE(ambience->wolf && ambience->owl);
}

TEST(StringTables, BothLanguagesHoldTheSameKeysAndReadWithoutAComplaint) {
  // A bare engine is enough here: the tables are added to its resources directly, with no launch
  // and no scene.
  eng::Engine engine;
  content::addStringTables(engine.resources());
  eng::Debug::clear();
  auto zh = LocalizationManagers::parse(*engine.resources().text("zh"), "zh");
  auto en = LocalizationManagers::parse(*engine.resources().text("en"), "en");
  EXPECT_EQ(joined(errorLines()), "");
  const std::vector<std::string> keys = content::stringTableKeys();
  // The sizes are compared before the loop, because looking up a missing key with [] would insert
  // it and change the size. Such a key would come back empty and fail in the loop; equal sizes
  // rule out surplus keys.
  EXPECT_EQ(zh.size(), keys.size());
  EXPECT_EQ(en.size(), keys.size());
  for (const std::string& key : keys) {
    EXPECT_FALSE(zh[key].empty()) << key;
    EXPECT_FALSE(en[key].empty()) << key;
  }
  EXPECT_EQ(zh["gun_pistol"], "手枪");
  EXPECT_EQ(en["gun_pistol"], "Pistol");
}
