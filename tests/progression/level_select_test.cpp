// The level-select screens: locks read from the level keys, choosing open and locked levels,
// the unlock adverts and the trip to the weapon room.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "progression/LockingManagementMountain.h"
#include "shared/Keys.h"
#include "TestPublisher.h"

using eng::Engine;
using eng::GameObject;
using eng::PlayerPrefs;

namespace {

// A level-select panel as a menu scene lays it out: buttons and lock overlays of levels 2..levels.
struct Screen {
  // Held through the base class, so tests drive the different screens alike, by operation name
  // with call().
  LevelSelectScreen* screen = nullptr;
  // Entry 0 belongs to level 2, so level n sits at n - 2; locks follows the same order. Level 1
  // has neither a button nor a lock here.
  std::vector<GameObject*> buttons;
  std::vector<GameObject*> locks;
  GameObject* splash = nullptr;
  // Set only for screens derived from LoadingBarScreen, as is percent; null for the map screens.
  eng::Image* bar = nullptr;
  eng::Text* percent = nullptr;
  // Set only for the screens without a loading bar; null otherwise.
  GameObject* selection = nullptr;
};

// Builds one screen of type T with its own levels 2..levels and hands back the pointers that tests
// inspect. It runs no frame, so a test can still set keys or change objects before the screen
// first refreshes.
template <class T>
Screen buildScreen(Engine& engine, int levels) {
  Screen s;
  engine.Build([&](Engine& e) {
    GameObject* panel = e.CreateObject("LevelSelect");
    T* screen = panel->AddComponent<T>();
    s.screen = screen;
    for (int level = 2; level <= levels; ++level) {
      GameObject* button = e.CreateObject("Level" + std::to_string(level), panel);
      // Starts not pressable, so a button found pressable later was enabled by the screen or by
      // the test itself.
      button->AddComponent<eng::Button>()->interactable = false;
      s.buttons.push_back(button);
      s.locks.push_back(e.CreateObject("Lock" + std::to_string(level), panel));
      screen->LevelsNo.push_back(button);
      screen->LevelLocked.push_back(s.locks.back());
    }
    s.splash = e.CreateObject("LoadingSplash");
    screen->LoadingSplash = s.splash;
    // Decided at compile time: the branch not taken is never instantiated, so T needs only the
    // members of its own kind, either the bar and text or LevelSelection.
    if constexpr (std::is_base_of_v<LoadingBarScreen, T>) {
      screen->loadingImg = s.bar = e.CreateObject("Bar", s.splash)->template AddComponent<eng::Image>();
      screen->textAny = s.percent = e.CreateObject("Percent", s.splash)->template AddComponent<eng::Text>();
    } else {
      screen->LevelSelection = s.selection = e.CreateObject("LevelSelection");
    }
  });
  // The weapon room must be in the build list, or the load at the end of a choice fails with a
  // logged error.
  engine.scenes().addScene("Inventory", [](Engine& e) { e.CreateObject("WeaponRoom"); });
  return s;
}

// Fixes the level count at 3 so the function fits std::function<Screen(Engine&)> in the tables
// below. Each table screen therefore has two buttons: level 2 at index 0 and level 3 at index 1.
template <class T>
Screen buildScreenAdapter(Engine& engine) {
  return buildScreen<T>(engine, 3);
}

// The object must carry a Button; the result of GetComponent is used unchecked.
bool interactable(GameObject* button) { return button->GetComponent<eng::Button>()->interactable; }

}  // namespace

TEST(ModernDaySelect, OnAFreshInstallOnlyTheFirstLevelIsOpen) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  engine.Frame();

  // No test code wrote this key: the modern day screen opens level 1 itself by the end of the
  // first frame.
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD1"), 1);
  EXPECT_FALSE(s.splash->activeSelf());
  for (std::size_t i = 0; i < s.locks.size(); ++i) {
    EXPECT_TRUE(s.locks[i]->activeSelf()) << "level " << i + 2;
    EXPECT_FALSE(interactable(s.buttons[i])) << "level " << i + 2;
  }
}

TEST(ModernDaySelect, AnOpenLevelIsPressableAndTheRefreshNeverDisablesAButton) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  PlayerPrefs::SetInt("MMLD3", 1);
  PlayerPrefs::SetInt("MMLD4", 2);  // only exactly 1 shows as open
  // Index 2 is level 4, whose key holds 2 and so counts as locked. The button is enabled by hand
  // to show that the refresh leaves it pressable even while the lock stays up.
  s.buttons[2]->GetComponent<eng::Button>()->interactable = true;
  engine.Frame();

  EXPECT_TRUE(interactable(s.buttons[1]));
  EXPECT_FALSE(s.locks[1]->activeSelf());
  EXPECT_TRUE(s.locks[0]->activeSelf());
  EXPECT_FALSE(interactable(s.buttons[0]));
  EXPECT_TRUE(s.locks[2]->activeSelf());
  EXPECT_TRUE(interactable(s.buttons[2]));

  PlayerPrefs::SetInt("MMLD2", 1);  // written by an advert callback: shows on the next frame
  // The refresh has to run on later frames too, not just the first, for the new key to show.
  engine.Frame();
  EXPECT_FALSE(s.locks[0]->activeSelf());
}

TEST(ModernDaySelect, ChoosingAnOpenLevelRecordsItAndOpensTheLoadingOverlay) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  PlayerPrefs::SetInt("MMLD3", 1);
  engine.Frame();

  ASSERT_TRUE(s.screen->call("LoadLevel1", 3));
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 3);
  EXPECT_TRUE(s.splash->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("mode"), "modernDay");
  // The host hears state 9 exactly once for a started level.
  EXPECT_EQ(publisher.states(), std::vector<int>{9});
  EXPECT_EQ(publisher.videosRequested(), 0);
}

TEST(ModernDaySelect, ALockedLevelShowsTheToastWhenNoAdvertCanBeShown) {
  Engine engine(onAndroid());
  // With no advert on offer, a locked level ends in a toast instead of a video request.
  TestPublisher publisher(engine, false);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  engine.Frame();

  s.screen->call("LoadLevel1", 2);
  EXPECT_EQ(publisher.toasts(), std::vector<std::string>{"该关卡尚未解锁！"});
  EXPECT_EQ(publisher.videosRequested(), 0);
  // The number keeps its starting value of 1, and no mode is written, so a refused choice leaves
  // no trace for the next scene.
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("mode"));
  EXPECT_FALSE(s.splash->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD2"), 0);
}

TEST(ModernDaySelect, AWatchedAdvertUnlocksALockedLevelAndASecondPressStartsIt) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  engine.Frame();

  s.screen->call("LoadLevel1", 2);
  EXPECT_EQ(publisher.videosRequested(), 1);
  EXPECT_TRUE(publisher.toasts().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD2"), 0);  // nothing before the video has been watched

  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD2"), 1);
  // The reward only writes the level key. It neither records the level nor opens the overlay, so
  // the player has to press again.
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 1);
  EXPECT_FALSE(s.splash->activeSelf());
  // The lock overlay follows the key only when a frame refreshes the screen.
  engine.Frame();
  EXPECT_FALSE(s.locks[0]->activeSelf());

  s.screen->call("LoadLevel1", 2);
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 2);
  EXPECT_EQ(PlayerPrefs::GetString("mode"), "modernDay");
}

TEST(ModernNightSelect, EvenTheFirstLevelIsLockedAndOffersItsAdvertWithoutAToast) {
  Engine engine(onAndroid());
  // Adverts are reported as unavailable, yet the video is still requested below: this screen does
  // not let that answer stop it, unlike the day screen, which shows a toast.
  TestPublisher publisher(engine, false);
  Screen s = buildScreen<LockingManagementModrenNight>(engine, 3);
  engine.Frame();
  EXPECT_FALSE(PlayerPrefs::HasKey("MMLN1"));

  s.screen->call("LoadLevel1", 1);
  EXPECT_TRUE(publisher.toasts().empty());
  EXPECT_EQ(publisher.videosRequested(), 1);
  EXPECT_EQ(LockingManagementModrenNight::LevelNumberMMN, 1);
  // The level number proves little here, since 1 is also its starting value; the absent mode key
  // is what shows that nothing was started.
  EXPECT_FALSE(PlayerPrefs::HasKey("mode"));

  publisher.watchVideo();
  EXPECT_EQ(PlayerPrefs::GetInt("MMLN1"), 1);
  s.screen->call("LoadLevel1", 1);
  EXPECT_EQ(PlayerPrefs::GetString("mode"), "modernNight");
  EXPECT_TRUE(s.splash->activeSelf());
}

TEST(ModernDaySelect, AnAdvertLeftUnwatchedUnlocksNothing) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 4);
  engine.Frame();
  s.screen->call("LoadLevel1", 3);
  // A second request, for all levels, goes out on top of the one for level 3; neither is watched.
  s.screen->call("clickUnlockLevel");
  engine.RunFrames(5);
  // A missing key reads as 0, so this covers levels that were never written.
  for (int level = 2; level <= 4; ++level) EXPECT_EQ(PlayerPrefs::GetInt(keys::levelKey(keys::MMLD, level)), 0);
  EXPECT_TRUE(publisher.toasts().empty());
}

TEST(ModernDaySelect, UnlockingAllWritesOnlyTheMissingLevelsOfTheScreen) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModren>(engine, 5);
  PlayerPrefs::SetInt("MMLD2", 1);
  PlayerPrefs::SetInt("MMLD4", 1);
  engine.Frame();
  // Drops whatever the first frame logged, so the counts below belong to the unlocking alone.
  eng::Debug::clear();

  s.screen->call("clickUnlockLevel");
  ASSERT_TRUE(publisher.watchVideo());
  // Levels 2 and 4 were opened beforehand, so only 3 and 5 are written and logged.
  EXPECT_EQ(eng::Debug::count("解锁3"), 1);
  EXPECT_EQ(eng::Debug::count("解锁5"), 1);
  EXPECT_EQ(eng::Debug::count("解锁2"), 0);
  EXPECT_EQ(eng::Debug::count("解锁4"), 0);
  // Level 1 is included because the screen opened it during the first frame, not because of the
  // advert.
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(PlayerPrefs::GetInt(keys::levelKey(keys::MMLD, level)), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("MMLD6"));

  eng::Debug::clear();
  // Calls the unlocking directly, without an advert in between.
  s.screen->call("unlockLevel");  // everything is open already: nothing to write or log
  EXPECT_EQ(eng::Debug::count("解锁3"), 0);
}

TEST(ModernDaySelect, TheBarFillsThenHoldsFullAtNinetyPercentForTwoSeconds) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  // Two levels are enough, as the test chooses level 1, which the first frame opens.
  Screen s = buildScreen<LockingManagementModren>(engine, 2);
  engine.Frame();
  s.screen->call("LoadLevel1", 1);

  // Each change of the text, frame by frame, until the bar is full.
  std::vector<std::string> texts{s.percent->text};
  std::vector<float> fills{s.bar->fillAmount};
  // The cap of ten frames makes a bar that never fills fail the checks below instead of looping
  // forever.
  for (int frame = 0; frame < 10 && s.bar->fillAmount < 1.0f; ++frame) {
    engine.Frame();
    // Records a sample only when the text changes, so frames that repeat a percentage do not
    // matter; each fill is the one seen with its text.
    if (s.percent->text != texts.back()) {
      texts.push_back(s.percent->text);
      fills.push_back(s.bar->fillAmount);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0%", "30%", "60%", "90%"}));
  EXPECT_FLOAT_EQ(fills[1], 0.3f);
  // The last sample pairs the text 90% with a completely full bar: the fill jumps to 1 and does
  // not follow the text.
  EXPECT_EQ(fills.back(), 1.0f);

  // 1.9 seconds stay inside the two-second hold; the further 0.2 bring the total to 2.1 and pass
  // it.
  engine.RunSeconds(1.9);
  EXPECT_EQ(s.percent->text, "90%");
  EXPECT_EQ(s.bar->fillAmount, 1.0f);
  EXPECT_NE(engine.scenes().activeSceneName(), "Inventory");
  engine.RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Inventory");
  EXPECT_EQ(publisher.states(), std::vector<int>{9});
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 1);  // survives the scene load
}

TEST(AncientSelect, HoldsTheFullBarTooButTellsTheHostNothing) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementAncient>(engine, 3);
  engine.Frame();
  s.screen->call("LoadLevel1", 3);
  // Four frames bring the text through 30% and 60% to 90%, where the hold starts.
  engine.RunFrames(4);
  EXPECT_EQ(s.percent->text, "90%");
  engine.RunSeconds(1.9);
  EXPECT_NE(engine.scenes().activeSceneName(), "Inventory");
  engine.RunSeconds(0.2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Inventory");
  // The day screen sends state 9 at this point; this one sends no state at all.
  EXPECT_TRUE(publisher.states().empty());
  EXPECT_EQ(LockingManagementAncient::LevelNumberAncient, 3);
}

// The six screens side by side: what choosing level 2 (never unlocked) does on each.
TEST(LevelSelectFamily, EachScreenRecordsItsOwnModeSceneAndLevelNumber) {
  struct Row {
    const char* name;
    std::function<Screen(Engine&)> build;
    const char* chooseOperation;
    // Each screen keeps its chosen level in a static of its own, under a different name, so the
    // table stores a small reader for each.
    std::function<int()> levelNumber;
    int startValue;
    const char* mode;       // nullptr: the locked level is not started
    const char* scene;      // "" when the screen writes none
    bool lockedButtonHidden;
    int framesToWeaponRoom; // after choosing; the bar screens hold 2 s on top
  };
  const std::vector<Row> rows = {
      {"modern day", buildScreenAdapter<LockingManagementModren>, "LoadLevel1",
       [] { return LockingManagementModren::LevelNumberMMD.get(); }, 1, nullptr, "", false, 0},
      {"modern night", buildScreenAdapter<LockingManagementModrenNight>, "LoadLevel1",
       [] { return LockingManagementModrenNight::LevelNumberMMN.get(); }, 1, nullptr, "", false, 0},
      {"ancient", buildScreenAdapter<LockingManagementAncient>, "LoadLevel1",
       [] { return LockingManagementAncient::LevelNumberAncient.get(); }, 1, "ancient", "", true, 200},
      {"desert", buildScreenAdapter<LockingManagementDesert>, "LoadDesertLevel",
       [] { return LockingManagementDesert::LevelNumber.get(); }, 0, "notModern", "Desert", true, 5},
      {"jungle", buildScreenAdapter<LockingManagementJungle>, "LoadJungleLevel",
       [] { return LockingManagementJungle::LevelNumberJ.get(); }, 0, "notModern", "Jungle", true, 1},
      {"mountain", buildScreenAdapter<LockingManagementMountain>, "LoadMountainLevel",
       [] { return LockingManagementMountain::LevelNumberM.get(); }, 0, "notModern", "Mountain", true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Engine, publisher and screen are made anew for each row, because the start value is checked
    // before anything is chosen and must not carry over from the row before.
    Engine engine(onAndroid());
    TestPublisher publisher(engine, true);
    Screen s = row.build(engine);
    engine.Frame();
    EXPECT_EQ(row.levelNumber(), row.startValue);
    EXPECT_TRUE(s.locks[0]->activeSelf());
    // The two modern screens leave a locked level's button visible; the other four hide it.
    EXPECT_EQ(s.buttons[0]->activeSelf(), !row.lockedButtonHidden);

    ASSERT_TRUE(s.screen->call(row.chooseOperation, 2));
    // Rows without a mode are the modern screens: they answer a locked level with a video request
    // and record nothing, so the remaining checks do not apply to them.
    if (!row.mode) {
      EXPECT_EQ(row.levelNumber(), row.startValue);
      EXPECT_FALSE(PlayerPrefs::HasKey("mode"));
      EXPECT_EQ(publisher.videosRequested(), 1);
      continue;
    }
    // The other four start level 2 although its lock is showing, and ask for no advert.
    EXPECT_EQ(row.levelNumber(), 2);
    EXPECT_EQ(PlayerPrefs::GetString("mode"), row.mode);
    // For the ancient row the expected text is empty, which is also what an unwritten key gives.
    EXPECT_EQ(PlayerPrefs::GetString("scene"), row.scene);
    EXPECT_EQ(publisher.videosRequested(), 0);
    // The ancient row needs 200 frames to get past the bar and its two-second hold; the map
    // screens need 5 or 1.
    engine.RunFrames(row.framesToWeaponRoom);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Inventory");
  }
}

// The six screens side by side: how an open level 2 and a locked level 3 look, and the log line a
// chosen level leaves. Every button starts hidden and not pressable, as a scene may build them.
TEST(LevelSelectFamily, EachScreenShowsAnOpenLevelInItsOwnWay) {
  struct Row {
    const char* name;
    std::function<Screen(Engine&)> build;
    // Joined with the level number by levelKey to form the key, for example ML and 2 give ML2.
    const char* prefix;
    const char* chooseOperation;
    // Exactly one of this and openPressable is true in each row: the day screen makes the button
    // pressable but leaves a hidden one hidden, while the others show it without making it
    // pressable.
    bool openShown;        // the open level's button object is switched on
    bool openPressable;    // the open level's button is made pressable
    const char* choiceLog; // "" when the screen logs nothing after "mode"
  };
  const std::vector<Row> rows = {
      {"modern day", buildScreenAdapter<LockingManagementModren>, "MMLD", "LoadLevel1", false, true, ""},
      {"modern night", buildScreenAdapter<LockingManagementModrenNight>, "MMLN", "LoadLevel1", true, false,
       "LockingManagementModrenNight: modernNight"},
      {"ancient", buildScreenAdapter<LockingManagementAncient>, "AL", "LoadLevel1", true, false,
       "LockingManagementAncient: ancient"},
      {"desert", buildScreenAdapter<LockingManagementDesert>, "L", "LoadDesertLevel", true, false, ""},
      {"jungle", buildScreenAdapter<LockingManagementJungle>, "JL", "LoadJungleLevel", true, false, ""},
      {"mountain", buildScreenAdapter<LockingManagementMountain>, "ML", "LoadMountainLevel", true, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine(onAndroid());
    TestPublisher publisher(engine, true);
    Screen s = row.build(engine);
    // Hidden before the first frame, so a visible button afterwards must have been switched on by
    // the screen.
    for (GameObject* button : s.buttons) button->SetActive(false);
    PlayerPrefs::SetInt(keys::levelKey(row.prefix, 2), 1);
    engine.Frame();

    EXPECT_FALSE(s.locks[0]->activeSelf());
    EXPECT_EQ(s.buttons[0]->activeSelf(), row.openShown);
    EXPECT_EQ(interactable(s.buttons[0]), row.openPressable);
    // Level 3 has no key, so its lock stays up and its button remains as it was built.
    EXPECT_TRUE(s.locks[1]->activeSelf());
    EXPECT_FALSE(s.buttons[1]->activeSelf());
    EXPECT_FALSE(interactable(s.buttons[1]));

    eng::Debug::clear();
    ASSERT_TRUE(s.screen->call(row.chooseOperation, 2));
    EXPECT_FALSE(PlayerPrefs::GetString("mode").empty());
    // Tests the first character, so rows with an empty string skip the log check.
    if (*row.choiceLog) {
      EXPECT_EQ(eng::Debug::count(row.choiceLog), 1);
    }
  }
}

// Both modern screens unlock every level of the screen for one advert; the night screen says so in
// its own words.
TEST(LevelSelectFamily, TheNightScreenUnlocksAllWithItsOwnLogLine) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementModrenNight>(engine, 3);
  PlayerPrefs::SetInt("MMLN3", 1);
  engine.Frame();
  eng::Debug::clear();
  s.screen->call("clickUnlockLevel");
  // Asking for the advert must not unlock anything yet.
  EXPECT_EQ(PlayerPrefs::GetInt("MMLN2"), 0);
  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_EQ(eng::Debug::count("夜晚解锁2"), 1);
  EXPECT_EQ(eng::Debug::count("夜晚解锁3"), 0);
  // The night line contains this text as its ending, so a count of zero also relies on count()
  // matching whole messages rather than parts of them.
  EXPECT_EQ(eng::Debug::count("解锁2"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("MMLN2"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("MMLN1"));  // level 1 sits outside the screen's buttons
  eng::Debug::clear();
  s.screen->call("openInsert");
  // The night screen logs the day screen's name here, without the Night ending.
  EXPECT_EQ(eng::Debug::count("LockingManagementModren"), 1);
}

TEST(MapSelect, LocksAreOnlyRefreshedWhileTheLevelSelectionIsShown) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  Screen s = buildScreen<LockingManagementMountain>(engine, 3);
  // Switched off before any frame runs, so the open key for level 2 has no visible effect until
  // the selection appears.
  s.selection->SetActive(false);
  PlayerPrefs::SetInt("ML2", 1);
  s.buttons[0]->SetActive(false);
  engine.Frame();
  EXPECT_FALSE(s.buttons[0]->activeSelf());
  EXPECT_TRUE(s.locks[0]->activeSelf());

  // No key changes between the two halves; showing the selection is enough for the next frame to
  // bring buttons and locks up to date.
  s.selection->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(s.buttons[0]->activeSelf());
  EXPECT_FALSE(s.locks[0]->activeSelf());
  EXPECT_FALSE(s.buttons[1]->activeSelf());  // level 3 is still locked: its button is hidden
}

TEST(LevelSelect, MissingSceneObjectsAndAMissingBridgeAreReportedNotFatal) {
  // Runs with default options and no TestPublisher, so the screen finds no bridge.
  Engine engine;
  LockingManagementModren* screen = nullptr;
  engine.Build([&](Engine& e) {
    screen = e.CreateObject("LevelSelect")->AddComponent<LockingManagementModren>();
    // LevelLocked stays empty as well, so level 2 has a button but no lock, and level 3 has a null
    // button.
    screen->LevelsNo = {e.CreateObject("Level2"), nullptr};  // no lock overlays, no button for level 3
  });
  eng::Debug::clear();
  // Three frames against an expected count of one: a missing object is reported once, not again on
  // each refresh.
  engine.RunFrames(3);
  EXPECT_EQ(eng::Debug::count("LockingManagementModren: level 2 has no lock overlay"), 1);
  EXPECT_EQ(eng::Debug::count("LockingManagementModren: level 3 has no button"), 1);

  screen->call("LoadLevel1", 2);  // locked, and no bridge to ask for an advert
  EXPECT_TRUE(eng::Debug::contains("LockingManagementModren: no publisher bridge, level 2 stays locked", true));
  screen->call("clickUnlockLevel");
  EXPECT_EQ(PlayerPrefs::GetInt("MMLD2"), 0);

  screen->call("LoadLevel1", 1);  // open, but no weapon room in the build and no loading bar
  engine.RunFrames(2);
  // The choice is recorded even though the scene load that follows it fails.
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD, 1);
  EXPECT_TRUE(eng::Debug::contains("Scene 'Inventory' couldn't be loaded: it is not in the build list", true));
}

TEST(LevelSelect, RecordsTheSceneNameAControlPasses) {
  Engine engine;
  Screen s = buildScreen<LockingManagementModren>(engine, 2);
  // No frame has run and there is no publisher: the name is stored straight from the call's string
  // argument.
  s.screen->call("LoadScene", std::string("Forest"));
  EXPECT_EQ(PlayerPrefs::GetString("scene"), "Forest");
  eng::Debug::clear();
  s.screen->call("openInsert");
  EXPECT_EQ(eng::Debug::count("LockingManagementModren"), 1);
}

TEST(MapSelect, AMissingLevelSelectionIsReportedOnceAndTheLocksStayAsBuilt) {
  Engine engine;
  LockingManagementDesert* screen = nullptr;
  GameObject* lock = nullptr;
  engine.Build([&](Engine& e) {
    screen = e.CreateObject("DesertSelect")->AddComponent<LockingManagementDesert>();
    lock = e.CreateObject("Lock2");
    // Built hidden with no key set for level 2, so the final check shows that the screen left it
    // as it was.
    lock->SetActive(false);
    screen->LevelsNo = {e.CreateObject("Level2")};
    screen->LevelLocked = {lock};
  });
  eng::Debug::clear();
  // Several frames pass so that a message repeated every frame would push the count above one.
  engine.RunFrames(3);
  EXPECT_EQ(eng::Debug::count("LockingManagementDesert: LevelSelection is not set, the locks are never refreshed"), 1);
  EXPECT_FALSE(lock->activeSelf());
}
