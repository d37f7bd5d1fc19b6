// The advert unlock panels, the main menu's return to the mode choice and the environment pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "progression/EnvLocking.h"
#include "progression/RewardDayLevelPanel.h"
#include "progression/RewardManager.h"
#include "progression/RewardModePanel.h"
#include "progression/RewardNightLevelPanel.h"
#include "TestPublisher.h"

using eng::Engine;
using eng::GameObject;
using eng::PlayerPrefs;

namespace {

// Each panel built by the helpers below carries this state, so a test knows the panel has closed
// and reported when publisher.states() holds it.
constexpr int kPanelState = 6;

// The fields are filled in inside the Build callback, because a shown panel makes its first
// decision as it wakes and needs its state and button by then. The engine owns the object; the
// returned pointer is good only until the object is destroyed.
template <class Panel>
Panel* buildPanel(Engine& engine, bool shown = true) {
  Panel* panel = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* object = e.CreateObject("UnlockPanel");
    panel = object->AddComponent<Panel>();
    panel->state = kPanelState;
    panel->BtnClose = e.CreateObject("BtnClose", object);
    // Hidden at first, so a test that later finds the button active knows the panel's own call
    // showed it.
    panel->BtnClose->SetActive(false);
    object->SetActive(shown);
  });
  return panel;
}

struct ModeScreen {
  RewardModePanel* panel = nullptr;
  GameObject* lock = nullptr;
};

// The overlay is an object of its own and not a child of the panel. Its active flag can therefore
// be checked apart from the panel's, and it outlives a destroyed panel.
ModeScreen buildModePanel(Engine& engine, bool shown) {
  ModeScreen m;
  engine.Build([&](Engine& e) {
    m.lock = e.CreateObject("ModeLock");
    GameObject* object = e.CreateObject("ModePanelUnlock");
    m.panel = object->AddComponent<RewardModePanel>();
    m.panel->state = kPanelState;
    m.panel->ModeLock = m.lock;
    // With shown false the panel stays asleep after the build and looks at the saved flag only
    // when a test activates it.
    object->SetActive(shown);
  });
  return m;
}

}  // namespace

// The day and night panels are the same panel over two flags.
TEST(LevelUnlockPanels, APanelOffersItselfOnlyWhileItsUnlockIsOpenAndAdvertsCanBeShown) {
  // One saved flag value and one advert setting per row. The value staysShown gives the expected
  // visibility and also decides whether a state report is expected.
  struct Row {
    const char* name;
    const char* flag;
    int flagValue;
    bool adverts;
    bool staysShown;
  };
  const std::vector<Row> rows = {
      {"day, not earned, adverts", "DayLock", 0, true, true},
      {"day, earned", "DayLock", 1, true, false},
      {"day, no adverts", "DayLock", 0, false, false},
      {"night, not earned, adverts", "NightLock", 0, true, true},
      {"night, earned", "NightLock", 1, true, false},
      {"night, no adverts", "NightLock", 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine(onAndroid());
    TestPublisher publisher(engine, row.adverts);
    PlayerPrefs::SetInt(row.flag, row.flagValue);
    // The two branches have unrelated pointer types, so one is cast to the shared base and the
    // other then converts to it. Without the cast the conditional does not compile.
    RewardUnlockPanel* panel = std::string(row.flag) == "DayLock"
                                   ? static_cast<RewardUnlockPanel*>(buildPanel<RewardDayLevelPanel>(engine))
                                   : buildPanel<RewardNightLevelPanel>(engine);
    engine.Frame();
    EXPECT_EQ(panel->gameObject()->activeSelf(), row.staysShown);
    // Only a panel that closes reports its state. "day, earned" closes and gives {6}, while "day,
    // not earned, adverts" stays and gives an empty list.
    EXPECT_EQ(publisher.states(), row.staysShown ? std::vector<int>{} : std::vector<int>{kPanelState});
  }
}

TEST(LevelUnlockPanels, TheUnlockButtonClosesThePanelAndOnlyAWatchedAdvertSetsTheFlag) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  auto* panel = buildPanel<RewardDayLevelPanel>(engine);
  engine.Frame();

  ASSERT_TRUE(panel->call("ClickUnlockDay"));
  // The click closes the panel and reports its state straight away, yet the flag still reads 0:
  // the click only requests the video, and the reward waits for it to be watched.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(publisher.states(), std::vector<int>{kPanelState});
  EXPECT_EQ(PlayerPrefs::GetInt("DayLock"), 0);

  panel->gameObject()->SetActive(true);  // shown again before the video was watched: still offered
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // The request made by the click is still pending although the panel was hidden and shown in
  // between, so this one video sets the day flag and leaves the night flag alone.
  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_EQ(PlayerPrefs::GetInt("DayLock"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("NightLock"), 0);

  // The flag is checked when the panel goes from hidden to shown, so it is hidden first to make
  // the next SetActive(true) such a change.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);  // earned: it closes itself as soon as it is shown
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST(LevelUnlockPanels, TheNightPanelUnlocksTheNightFlagAndTheCloseButtonAppearsOnRequest) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  auto* panel = buildPanel<RewardNightLevelPanel>(engine);
  engine.Frame();
  ASSERT_TRUE(panel->call("ShowBtnClose"));
  EXPECT_TRUE(panel->BtnClose->activeSelf());
  panel->call("ClickUnlockNight");
  publisher.watchVideo();
  EXPECT_EQ(PlayerPrefs::GetInt("NightLock"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("DayLock"), 0);
}

// With no advert to offer, the panel takes the overlay away and closes itself, but leaves ModeLock
// at 0. The opening is therefore not saved.
TEST(ModeUnlockPanel, WithoutAdvertsTheModeShowsOpenForThisVisitOnly) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, false);
  ModeScreen m = buildModePanel(engine, true);
  engine.Frame();
  EXPECT_FALSE(m.lock->activeSelf());
  EXPECT_FALSE(m.panel->gameObject()->activeSelf());
  EXPECT_EQ(publisher.states(), std::vector<int>{kPanelState});
  EXPECT_EQ(PlayerPrefs::GetInt("ModeLock"), 0);

  // The next main-menu start keeps the overlay.
  GameObject* lock = nullptr;
  // A second menu in the same engine reads the same saved flags. ModeLock is still 0, so
  // RewardManager leaves this new overlay active.
  engine.Build([&](Engine& e) {
    lock = e.CreateObject("ModeLock");
    e.CreateObject("Menu")->AddComponent<RewardManager>()->ModeLock = lock;
  });
  engine.Frame();
  EXPECT_TRUE(lock->activeSelf());
}

// ClickUnlockMode_1 keeps the panel open, so no state is reported at any point. The overlay goes
// and ModeLock becomes 1 only when the video has been watched.
TEST(ModeUnlockPanel, TheStayOpenUnlockRemovesTheOverlayForGoodOnceWatched) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  ModeScreen m = buildModePanel(engine, true);
  engine.Frame();
  ASSERT_TRUE(m.panel->gameObject()->activeSelf());

  ASSERT_TRUE(m.panel->call("ClickUnlockMode_1"));
  EXPECT_TRUE(m.lock->activeSelf());
  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_FALSE(m.lock->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("ModeLock"), 1);
  EXPECT_TRUE(m.panel->gameObject()->activeSelf());
  EXPECT_TRUE(publisher.states().empty());
}

TEST(ModeUnlockPanel, TheStayOpenUnlockShowsTheModeToastWhenNoAdvertCanBeShown) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  ModeScreen m = buildModePanel(engine, true);
  engine.Frame();
  // Adverts are switched off only after the first frame. Had they been off from the start, the
  // panel would have closed itself and there would be no open panel to click.
  publisher.setAdverts(false);
  m.panel->call("ClickUnlockMode_1");
  EXPECT_EQ(publisher.toasts(), std::vector<std::string>{"该模式未解锁"});
  EXPECT_EQ(publisher.videosRequested(), 0);
  EXPECT_TRUE(m.lock->activeSelf());
  EXPECT_TRUE(m.panel->gameObject()->activeSelf());
}

// The reward must not depend on the panel object. ClickUnlockMode closes the panel at once, and
// the pending reward still has to save the flag and hide the overlay after the panel is destroyed.
TEST(ModeUnlockPanel, TheClosingUnlockPaysEvenAfterThePanelHasGone) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  ModeScreen m = buildModePanel(engine, true);
  engine.Frame();
  m.panel->call("ClickUnlockMode");
  EXPECT_FALSE(m.panel->gameObject()->activeSelf());
  EXPECT_EQ(publisher.states(), std::vector<int>{kPanelState});
  // From here on m.panel must not be used; m.lock stays valid because it is a separate object.
  engine.Destroy(m.panel->gameObject());
  engine.Frame();
  ASSERT_TRUE(publisher.watchVideo());
  EXPECT_EQ(PlayerPrefs::GetInt("ModeLock"), 1);
  EXPECT_FALSE(m.lock->activeSelf());
}

// The saved flag alone does not hide the overlay while the panel sleeps. The first activation
// wakes the panel, which then removes the overlay and closes itself.
TEST(ModeUnlockPanel, AnOpenModeLosesItsOverlayAtCreationEvenWithThePanelHidden) {
  Engine engine(onAndroid());
  TestPublisher publisher(engine, true);
  PlayerPrefs::SetInt("ModeLock", 1);
  ModeScreen m = buildModePanel(engine, false);
  engine.Frame();
  EXPECT_TRUE(m.lock->activeSelf());  // a hidden panel has not woken yet
  m.panel->gameObject()->SetActive(true);
  EXPECT_FALSE(m.lock->activeSelf());
  EXPECT_FALSE(m.panel->gameObject()->activeSelf());
}

// BackMainMenu works as a one-time request: the first menu opens the choice and resets the key to
// 0, so the second menu, built over the same saved values, leaves it closed.
TEST(MainMenuReturn, TheModeChoiceReopensOnceAfterLeavingALevel) {
  Engine engine;
  PlayerPrefs::SetInt("BackMainMenu", 1);
  std::vector<bool> panelOpen;
  for (int visit = 0; visit < 2; ++visit) {
    GameObject* panel = nullptr;
    engine.Build([&](Engine& e) {
      panel = e.CreateObject("ModePanel");
      // Starts hidden, so an active panel after the build can only have been opened by the menu.
      panel->SetActive(false);
      e.CreateObject("Menu")->AddComponent<RewardManager>()->ModePanel = panel;
    });
    panelOpen.push_back(panel->activeSelf());  // decided as the menu is built, before its first frame
    engine.Frame();
    engine.Destroy(panel);
  }
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(panelOpen, (std::vector<bool>{true, false}));
  EXPECT_EQ(PlayerPrefs::GetInt("BackMainMenu"), 0);
}

// The key is cleared even when there is no panel to open; otherwise the old request would open the
// choice on some later visit. The missing panel also does not stop the menu from removing the
// overlay of an unlocked mode.
TEST(MainMenuReturn, TheRequestIsConsumedEvenWithoutAModePanel) {
  Engine engine;
  PlayerPrefs::SetInt("BackMainMenu", 1);
  PlayerPrefs::SetInt("ModeLock", 1);
  GameObject* lock = nullptr;
  engine.Build([&](Engine& e) {
    lock = e.CreateObject("ModeLock");
    e.CreateObject("Menu")->AddComponent<RewardManager>()->ModeLock = lock;
  });
  engine.Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("BackMainMenu"), 0);
  EXPECT_TRUE(eng::Debug::contains("RewardManager: ModePanel is not set, the mode choice stays closed", true));
  EXPECT_FALSE(lock->activeSelf());
}

// Only the exact value 1 unlocks. A test for non-zero would wrongly open the row that writes 2,
// and an empty key name counts as locked.
TEST(EnvironmentPictures, EachEnvironmentShowsUnlockedOnlyWhenItsKeyReadsOne) {
  struct Row {
    const char* name;
    std::string key;
    std::function<void()> write;
    bool unlocked;
  };
  const std::vector<Row> rows = {
      {"empty key name", "", [] {}, false},
      {"never written", "JungleOpen", [] {}, false},
      {"written 0", "JungleOpen", [] { PlayerPrefs::SetInt("JungleOpen", 0); }, false},
      {"written 2", "JungleOpen", [] { PlayerPrefs::SetInt("JungleOpen", 2); }, false},
      {"written 1", "JungleOpen", [] { PlayerPrefs::SetInt("JungleOpen", 1); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Engine engine;
    // Runs once the engine exists and before the pictures are built, so the value is in place
    // whenever the component reads it.
    row.write();
    EnvLocking* env = nullptr;
    engine.Build([&](Engine& e) {
      env = e.CreateObject("Environments")->AddComponent<EnvLocking>();
      env->JungleLocked = e.CreateObject("JungleLocked");
      env->JungleUnlocked = e.CreateObject("JungleUnlocked");
      env->MountLocked = e.CreateObject("MountLocked");
      env->MountUnlocked = e.CreateObject("MountUnlocked");
      env->setStringValue1 = row.key;
      env->setStringValue2 = "MountOpen";
    });
    engine.Frame();
    EXPECT_EQ(env->JungleLocked->activeSelf(), !row.unlocked);
    EXPECT_EQ(env->JungleUnlocked->activeSelf(), row.unlocked);
    // No row writes MountOpen, so this pair stays locked even when the jungle is unlocked, which
    // shows that each environment follows its own key.
    EXPECT_TRUE(env->MountLocked->activeSelf());
    EXPECT_FALSE(env->MountUnlocked->activeSelf());
  }
}
