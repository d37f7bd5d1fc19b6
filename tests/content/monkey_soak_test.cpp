// The monkey soak: two minutes of game time of random taps, keys, pointer moves and videos on a
// real data directory, with the checks on coins, the saved file and stranded scenes; and the
// checks themselves catch a coin change nothing explains and a scene with nothing to tap.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/play/HuntMonkeyRules.h"
#include "content/play/PlaySession.h"
#include "content/runner/MonkeySoak.h"
#include "content_support.h"
#include "creatures/DinoAi.h"
#include "economy/ScoreManager.h"
#include "monkey_support.h"
#include "platform/ui/Button.h"

namespace {

// Changes the wallet's balance behind the game's back, every frame from its second on (a frame in
// which a video happens to pay would explain one change).
class CoinThief : public eng::Component {
  ENG_COMPONENT(CoinThief)
 public:
  eng::Ref<ScoreManager> wallet;
  int frames = 0;
  void Update() override {
    if (++frames >= 2 && wallet) wallet->score += 123;
  }
};

// Blows up the first live dinosaur at its third frame, as a barrel would; with `skim`, it also
// takes 5 coins from the wallet once the death has been paid.
class DinoBlaster : public eng::Component {
  ENG_COMPONENT(DinoBlaster)
 public:
  bool skim = false;
  int frames = 0;
  eng::Ref<DinoAi> target;
  void Update() override {
    if (++frames == 3) {
      for (DinoAi* dino : engine().FindObjectsOfType<DinoAi>())
        if (dino->togle) {
          target = dino;
          dino->TakeExplosion();
          break;
        }
    }
    if (skim && target && !target->togle) {
      if (ScoreManager* wallet = engine().FindObjectOfType<ScoreManager>()) wallet->score -= 5;
      skim = false;
    }
  }
};

// Walks the road to the first modern-day hunt, as the self-playing run does.
void reachTheJungle(play::PlaySession& session) {
  ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
  session.frames(2);
  ASSERT_TRUE(session.press("PanelOpener", "Open", "ModePanel"));
  session.frame();
  ASSERT_TRUE(session.press("PanelOpener", "Open", "DayLevels"));
  session.frame();
  ASSERT_TRUE(session.press("LockingManagementModren", "LoadLevel1", "1"));
  ASSERT_TRUE(session.untilScene("Inventory", 30.0));
  session.frames(session.framesFor(1.0));
  ASSERT_TRUE(session.press("WeaponSwitch", "Play", std::nullopt));
  ASSERT_TRUE(session.untilScene("Jungle", 30.0));
}

}  // namespace

TEST(MonkeySoak, TwoMinutesOfRandomTapsKeepTheCoinsTheFileAndAWayOutOfEveryScene) {
  for (std::uint32_t seed : {1u, 2026u}) {
    content_test::DataDir dir;
    content_test::Output out;
    play::PlaySession session(content_test::headlessOptions(play::HostKind::Simulated), dir.path(), out.file);
    session.launch();
    play::HuntMonkeyRules rules(session);
    play::MonkeySoak monkey(session, rules, seed, out.file);
    EXPECT_TRUE(monkey.run(120.0)) << out.read();
    const std::string lines = out.read();
    const auto summary = lines.find("monkey: passed");
    if (summary != std::string::npos) std::printf("%s", lines.substr(summary).c_str());
    EXPECT_GE(monkey.tally().frames, 7200) << "seed " << seed;
    EXPECT_GT(monkey.tally().presses, 0) << "seed " << seed;
    EXPECT_GE(monkey.tally().scenes.size(), 3u) << "seed " << seed << "\n" << out.read();
  }
}

TEST(MonkeySoak, ACoinChangeNothingExplainsIsReportedWithTheSeedAndTheFrame) {
  content_test::Output out;
  play::PlaySession session(content_test::headlessOptions(play::HostKind::Simulated), "", out.file);
  session.launch();
  ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
  // Every button that could pay is taken away, then coins appear from nowhere.
  for (eng::Button* button : session.engine().FindObjectsOfType<eng::Button>(true)) button->interactable = false;
  ScoreManager* wallet = session.engine().FindObjectOfType<ScoreManager>();
  ASSERT_NE(wallet, nullptr);
  play::HuntMonkeyRules rules(session);
  play::MonkeySoak monkey(session, rules, 77, out.file);
  session.engine().Build([&](eng::Engine& e) { e.CreateObject("Thief")->AddComponent<CoinThief>()->wallet = wallet; });
  EXPECT_FALSE(monkey.run(5.0)) << out.read();
  ASSERT_TRUE(monkey.failure().has_value());
  EXPECT_NE(monkey.failure()->find("seed 77, frame "), std::string::npos) << *monkey.failure();
  EXPECT_NE(monkey.failure()->find("no coin button, paid video or counted pay"), std::string::npos) << *monkey.failure();
}

TEST(MonkeySoak, AKillPaysExactlyItsBountyAndNothingMoreGoesUnnoticed) {
  for (bool skim : {false, true}) {
    content_test::Output out;
    play::PlaySession session(content_test::headlessOptions(play::HostKind::Simulated), "", out.file);
    session.launch();
    reachTheJungle(session);
    if (HasFatalFailure()) return;
    for (eng::Button* button : session.engine().FindObjectsOfType<eng::Button>(true)) button->interactable = false;
    session.engine().Build([&](eng::Engine& e) { e.CreateObject("Blaster")->AddComponent<DinoBlaster>()->skim = skim; });
    play::HuntMonkeyRules rules(session);
    play::MonkeySoak monkey(session, rules, 9, out.file);
    EXPECT_EQ(monkey.run(2.0), !skim) << out.read();
    EXPECT_GE(monkey.tally().count("kills"), 1) << "skim " << skim << "\n" << out.read();
    if (skim) {
      EXPECT_NE(out.read().find("with no coin button, paid video or counted pay"), std::string::npos) << out.read();
    }
  }
}

TEST(MonkeySoak, AScenePlayersCannotLeaveIsASoftLock) {
  content_test::Output out;
  play::PlaySession session(content_test::headlessOptions(), "", out.file);
  session.launch();
  ASSERT_TRUE(session.untilScene("MainMenu", 30.0));
  for (eng::Button* button : session.engine().FindObjectsOfType<eng::Button>(true)) button->interactable = false;
  play::HuntMonkeyRules rules(session);
  EXPECT_EQ(play::runMonkeySoak(session, rules, 90.0, 5, out.file), 1);
  EXPECT_NE(out.read().find("nothing to tap in scene \"MainMenu\" for 60 s"), std::string::npos) << out.read();
}

// The long soak, run by hand: DINO_MONKEY_SECONDS=3600 DINO_MONKEY_SEED=7 content_tests
// --gtest_filter=MonkeySoak.ALongSoak* (skipped when the seconds are not given).
TEST(MonkeySoak, ALongSoakOnARealDataDirectoryRunsThrough) {
  const char* seconds = std::getenv("DINO_MONKEY_SECONDS");
  if (!seconds || !*seconds) GTEST_SKIP() << "set DINO_MONKEY_SECONDS for the long soak";
  const char* seedText = std::getenv("DINO_MONKEY_SEED");
  const auto seed = static_cast<std::uint32_t>(std::strtoul(seedText ? seedText : "1", nullptr, 10));
  content_test::DataDir dir;
  play::PlaySession session(content_test::headlessOptions(play::HostKind::Simulated), dir.path(), stdout);
  session.launch();
  play::HuntMonkeyRules rules(session);
  EXPECT_EQ(play::runMonkeySoak(session, rules, std::strtod(seconds, nullptr), seed, stdout), 0);
}
