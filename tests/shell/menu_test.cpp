// The main menu's buttons, the delayed panel hand-off and the self-hiding button.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/ScoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/ui/Button.h"
#include "progression/LockingManagementModren.h"
#include "shared/Keys.h"
#include "shared/LocalizationManagers.h"
#include "shared/RewardNode.h"
#include "shell/ButtonSkip.h"
#include "shell/MenuManager.h"
#include "shell/PanelSwitching.h"
#include "ShellTestSupport.h"

using eng::Engine;
using eng::GameObject;

namespace {

// GoogleTest creates a new fixture object for each test, so every test that uses it starts with
// its own engine and store. SetUp adds the two string tables before a menu exists, so the language
// toggle has something to load.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The debug log is reached through static calls and does not belong to the engine. Clearing it
    // here keeps the lines of an earlier test out of the counts.
    eng::Debug::clear();
    engine.resources().addText("zh", "greeting=你好");
    engine.resources().addText("en", "greeting=Hello");
  }

  // The menu with its bridge and, unless told otherwise, a coin wallet.
  MenuManager* buildMenu(bool withBridge = true, bool rewardsAvailable = true, bool withWallet = true) {
    // rewardsAvailable matters only together with withBridge, because it is handed to the bridge.
    // The overlay starts inactive so that a test can see startGame switch it on. The frame after
    // Build lets the menu open before the pointer is returned.
    MenuManager* menu = nullptr;
    engine.Build([&](Engine& e) {
      if (withBridge) addBridge(e, "xiaomi", rewardsAvailable);
      if (withWallet) e.CreateObject("GameManager")->AddComponent<ScoreManager>();
      GameObject* overlay = e.CreateObject("LoadingSplash");
      overlay->SetActive(false);
      menu = e.CreateObject("MenuManager")->AddComponent<MenuManager>();
      menu->loadingSplash = overlay;
    });
    engine.Frame();
    return menu;
  }

  Engine engine;
};

}  // namespace

TEST_F(MainMenuTest, OpeningTheMenuUnpausesTheGameAndReportsPlacementOne) {
  // The pause is set before the menu is built, since opening the menu is what must lift it.
  eng::Time::setTimeScale(0.0f);
  buildMenu();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng::Debug::count("changeState1"), 1);
}

TEST_F(MainMenuTest, TheLanguageToggleFlipsTheStoredLanguageAndTheStringTables) {
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    const char* toggled;
    const char* greeting;
  };
  // Only "en" leads to "zh". Everything else, including no stored value and an unknown code such
  // as "fr", leads to "en".
  const std::vector<Row> rows = {
      {"from Chinese", "zh", "en", "Hello"},
      {"from English", "en", "zh", "你好"},
      {"unset", std::nullopt, "en", "Hello"},
      {"any other code", "fr", "en", "Hello"},
  };
  MenuManager* menu = buildMenu();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One menu serves all the rows, so the store is emptied each time. Otherwise the "unset" row
    // would find the "zh" written by the row before it.
    engine.prefs().DeleteAll();
    if (row.stored) engine.prefs().SetString(keys::lang, *row.stored);
    menu->onChangeLangClick();
    EXPECT_EQ(engine.prefs().GetString(keys::lang), row.toggled);
    // The store, the manager's current language and the text it returns are checked separately,
    // because a toggle could change one and leave the others behind.
    EXPECT_EQ(LocalizationManagers::GetInstance()->language, row.toggled);
    EXPECT_EQ(LocalizationManagers::GetInstance()->GetValue("greeting").value_or(""), row.greeting);
  }
}

TEST_F(MainMenuTest, TwoTogglesFromChineseGiveEnglishThenChinese) {
  MenuManager* menu = buildMenu();
  // The language is stored after the menu has opened, so the click has to read the store itself
  // and not a value remembered from the opening.
  engine.prefs().SetString(keys::lang, "zh");
  menu->onChangeLangClick();
  EXPECT_EQ(engine.prefs().GetString(keys::lang), "en");
  menu->onChangeLangClick();
  EXPECT_EQ(engine.prefs().GetString(keys::lang), "zh");
}

TEST_F(MainMenuTest, AWatchedAdvertPaysExactly2000CoinsAndSavesAtOnce) {
  // The balance is stored before the menu is built so that the wallet starts from it: 150 + 2000 =
  // 2150.
  engine.prefs().SetInt(keys::HightScore, 150);
  MenuManager* menu = buildMenu();
  menu->AddCoins();
  EXPECT_EQ(ScoreManager::Instance()->score, 2150);
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 2150);
  // The store is no longer dirty right after AddCoins, with no frame in between, so the payment
  // was saved within the call. The frame that follows shows that the coins are not paid a second
  // time.
  EXPECT_FALSE(engine.prefs().dirty());
  engine.Frame();
  EXPECT_EQ(ScoreManager::Instance()->score, 2150);
}

TEST_F(MainMenuTest, WithoutAdvertsTheCoinButtonDoesNothing) {
  MenuManager* menu = buildMenu(true, false);
  // The bridge exists but has no reward to offer. The request must stop before a video is opened,
  // so neither the score nor the log may change.
  menu->AddCoins();
  EXPECT_EQ(ScoreManager::Instance()->score, 0);
  EXPECT_EQ(eng::Debug::count("openVideo"), 0);
}

TEST_F(MainMenuTest, WithoutABridgeTheMenuReportsItAndPaysNothing) {
  MenuManager* menu = buildMenu(false);
  EXPECT_TRUE(eng::Debug::contains("MenuManager: no publisher bridge", true));
  // Both calls go on to use the bridge in other tests. Here they must return without one and leave
  // the score at 0.
  menu->AddCoins();
  menu->openInsert();
  EXPECT_EQ(ScoreManager::Instance()->score, 0);
}

TEST(MainMenuOnAndroid, CoinsFromAVideoWatchedAfterLeavingTheMenuGoToTheNextScenesWallet) {
  eng::EngineOptions onPhone;
  onPhone.android = true;
  Engine engine(onPhone);
  // The scripted host records each call by name and gives the prepared answers. On Android the
  // video's end arrives later as a message, so asking for a video and being paid for it are two
  // separate steps in this test.
  auto host = std::make_shared<eng::ScriptedHost>();
  host->answer("getReward", true);
  host->answer("openVideo", {});
  host->answer("changeState", {});
  engine.app().setHost(host);
  engine.prefs().SetInt(keys::HightScore, 100);
  engine.scenes().addScene("MainMenu", [](Engine& e) {
    Constant* bridge = addBridge(e);
    e.DontDestroyOnLoad(bridge->gameObject());  // the bridge object lives for the whole run
    // The message further down finds its receiver by the object name "RewardNode". Nothing in this
    // builder keeps that object for the next scene, so the later send also checks that it can
    // still be reached there.
    e.CreateObject("RewardNode")->AddComponent<RewardNode>();
    e.CreateObject("GameManager")->AddComponent<ScoreManager>();
    auto* menu = e.CreateObject("MenuManager")->AddComponent<MenuManager>();
    e.CreateObject("CoinButton")->AddComponent<eng::Button>()->addBinding(menu, "AddCoins");
    e.CreateObject("ShopButton")->AddComponent<eng::Button>()->addBinding(menu, "Showroom");
  });
  engine.scenes().addScene("Inventory", [](Engine& e) { e.CreateObject("Wallet")->AddComponent<ScoreManager>(); });
  engine.StartFirstScene();
  engine.Frame();

  ASSERT_TRUE(engine.Find("CoinButton")->GetComponent<eng::Button>()->press());
  EXPECT_EQ(host->count("openVideo"), 1);
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 100);  // nothing before the video is watched

  // The menu is left between the request and the reward, so the MenuManager that asked for the
  // video no longer belongs to the active scene when the message arrives.
  engine.Find("ShopButton")->GetComponent<eng::Button>()->press();
  engine.Frame();
  ASSERT_EQ(engine.scenes().activeSceneName(), "Inventory");
  engine.Frame();
  ASSERT_TRUE(engine.app().sendToReceiver("RewardNode", "RewardSuccess", ""));
  // ScoreManager::Instance() is now the wallet of the Inventory scene. It started from the stored
  // 100 and must hold 100 + 2000 = 2100, already written to the store.
  EXPECT_EQ(ScoreManager::Instance()->score, 2100);
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 2100);
  EXPECT_FALSE(engine.prefs().dirty());
}

TEST_F(MainMenuTest, AnAdvertWatchedWithoutAWalletIsReportedNotPaid) {
  MenuManager* menu = buildMenu(true, true, false);
  menu->AddCoins();
  EXPECT_TRUE(eng::Debug::contains("MenuManager: no coin wallet in the scene, the advert coins are not paid", true));
  // The stored balance stays at 0, so without a wallet the coins are not slipped into the store
  // directly either.
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 0);
}

TEST_F(MainMenuTest, QuickStartGoesToTheNightJungleWithWeaponFourAndLevelFifteen) {
  engine.scenes().addScene("Jungle1", [](Engine&) {});
  MenuManager* menu = buildMenu();
  GameObject* overlay = menu->loadingSplash.get();
  menu->startGame();
  EXPECT_TRUE(overlay->activeSelf());
  // The weapon and the level are checked before the next frame, while the scene change is checked
  // after it. Jungle1 therefore finds both values already in place when it opens.
  EXPECT_EQ(engine.prefs().GetInt(keys::currentWeapon), 4);
  EXPECT_EQ(LockingManagementModren::LevelNumberMMD.get(), 15);
  engine.Frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Jungle1");
}

TEST_F(MainMenuTest, TheWeaponRoomButtonOpensTheInventory) {
  engine.scenes().addScene("Inventory", [](Engine&) {});
  buildMenu()->Showroom();
  engine.Frame();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Inventory");
}

TEST_F(MainMenuTest, AdvertMomentsReachTheHostWithTheirNumbers) {
  MenuManager* menu = buildMenu();
  // Opening the menu logs a line of its own, changeState1. The log is cleared after that because
  // the comparison below is against the full list of lines.
  eng::Debug::clear();
  menu->openInsert();
  // Calling by name with an argument is how a button passes its number on. openInsert produces the
  // first two lines, "insert" and "changeState6", and this call adds "changeState12".
  menu->call("ChangeState", 12);
  const std::vector<eng::LogLine>& lines = eng::Debug::lines();
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"insert", "changeState6", "changeState12"}));
}

TEST_F(MainMenuTest, YesQuitsAndTheDeadButtonsDoNothing) {
  MenuManager* menu = buildMenu();
  // call returns true when the name is known, so the four names must stay callable although they
  // do nothing. "MainQuit" only writes its name to the log, and it is "yes" that asks the
  // application to quit.
  for (const char* button : {"MoreGames", "moreGame", "Rateus", "MainQuit"}) EXPECT_TRUE(menu->call(button));
  EXPECT_FALSE(engine.app().quitRequested());
  EXPECT_TRUE(eng::Debug::contains("MainQuit"));
  menu->call("yes");
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MainMenuTest, NoUnmutesTheActiveSoundsOnlyWhenBothSwitchesAreOn) {
  struct Row {
    std::optional<std::string> sound;
    std::optional<std::string> music;
    bool unmuted;
  };
  // Only the exact text "True" in both keys counts as on. An absent key and the lower-case "true"
  // both count as off, so those rows stay muted.
  const std::vector<Row> rows = {
      {"True", "True", true},    {"True", "False", false}, {"False", "True", false},
      {std::nullopt, "True", false}, {"true", "True", false},
  };
  MenuManager* menu = buildMenu();
  eng::AudioSource* playing = nullptr;
  eng::AudioSource* hidden = nullptr;
  engine.Build([&](Engine& e) {
    playing = e.CreateObject("Music")->AddComponent<eng::AudioSource>();
    GameObject* closed = e.CreateObject("ClosedPanel");
    hidden = closed->AddComponent<eng::AudioSource>();
    closed->SetActive(false);
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sound.value_or("<unset>") + " / " + row.music.value_or("<unset>"));
    engine.prefs().DeleteAll();
    if (row.sound) engine.prefs().SetString(keys::SoundOn, *row.sound);
    if (row.music) engine.prefs().SetString(keys::MusicOn, *row.music);
    // Both sources are muted again for each row because the expected result is either unmuted or
    // left alone. Without this, a row after "True / True" would start out unmuted.
    playing->mute = true;
    hidden->mute = true;
    menu->No();
    EXPECT_EQ(playing->mute, !row.unmuted);
    // The source on the closed panel must stay muted in every row, even when both switches are on,
    // because its object is inactive.
    EXPECT_TRUE(hidden->mute);
  }
}

TEST(PanelHandOff, APanelStaysForOneFramePlusAThirdOfASecondThenHides) {
  Engine engine;
  PanelSwitching* switcher = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  engine.Build([&](Engine& e) {
    switcher = e.CreateObject("Panels")->AddComponent<PanelSwitching>();
    first = e.CreateObject("LevelPanel");
    second = e.CreateObject("ModePanel");
  });
  engine.Frame();
  GameObject* button = engine.CreateObject("BackButton");
  // The panel is stored in the binding as the argument, so pressing the button calls Swape with
  // the first panel.
  button->AddComponent<eng::Button>()->addBinding(switcher, "Swape", first);
  ASSERT_TRUE(button->GetComponent<eng::Button>()->press());
  engine.RunSeconds(0.1);
  // The second wait starts 0.1 seconds after the first. After the next frame and 0.25 seconds, the
  // first panel has had one frame plus 0.35 seconds and is hidden, while the second has had one
  // frame plus 0.25 and still shows. Another 0.1 seconds brings the second to 0.35, past its third
  // of a second.
  switcher->call("Swape", second);  // a second hand-off runs beside the first
  engine.Frame();
  EXPECT_TRUE(first->activeSelf());
  engine.RunSeconds(0.25);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  engine.RunSeconds(0.1);
  EXPECT_FALSE(second->activeSelf());
}

TEST(PanelHandOff, GameTimeDrivesTheWaitSoAPausedMenuKeepsThePanel) {
  Engine engine;
  PanelSwitching* switcher = nullptr;
  GameObject* panel = nullptr;
  engine.Build([&](Engine& e) {
    switcher = e.CreateObject("Panels")->AddComponent<PanelSwitching>();
    panel = e.CreateObject("Panel");
  });
  switcher->Swape(panel);
  eng::Time::setTimeScale(0.0f);
  // A full second of running is three times the wait, yet with the time scale at 0 none of it
  // counts. After the scale returns to 1, another 0.4 seconds finishes the hand-off.
  engine.RunSeconds(1.0);
  EXPECT_TRUE(panel->activeSelf());
  eng::Time::setTimeScale(1.0f);
  engine.RunSeconds(0.4);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(PanelHandOff, NoPanelOrAPanelGoneMeanwhileIsHarmless) {
  Engine engine;
  PanelSwitching* switcher = nullptr;
  GameObject* panel = nullptr;
  engine.Build([&](Engine& e) {
    switcher = e.CreateObject("Panels")->AddComponent<PanelSwitching>();
    panel = e.CreateObject("Panel");
  });
  eng::Debug::clear();
  switcher->call("Swape");
  EXPECT_TRUE(eng::Debug::contains("PanelSwitching: Swape was given no panel", true));
  switcher->Swape(panel);
  // The panel is destroyed while its hand-off is still waiting. The routine count of 0 shows that
  // the wait ended and did not stay behind with a panel that no longer exists.
  engine.Destroy(panel);
  engine.RunSeconds(0.5);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(SkipButton, APressHidesTheButtonItSitsOn) {
  Engine engine;
  ButtonSkip* skip = nullptr;
  engine.Build([&](Engine& e) { skip = e.CreateObject("Skip")->AddComponent<ButtonSkip>(); });
  skip->call("OnClick");
  // The object is already inactive when the call returns, with no wait and no frame, unlike a
  // panel hand-off.
  EXPECT_FALSE(skip->gameObject()->activeSelf());
}
