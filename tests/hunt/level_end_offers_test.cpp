// The two rewarded-video offers of the result panels: back to the menu with 2000 coins, and to
// the weapon room with 2000 coins and a free weapon.
#include <gtest/gtest.h>

#include "hunt_scene.h"
#include "platform/time.h"

using namespace eng;

namespace {

// Runs both result-panel offers through the same checks, with one table row for each button
// handler. winHunt() brings a hunt to its result panel with 300 coins stored; the test then calls
// the handler through the member pointer and looks at the stored balance, the flags and the active
// scene. Off the phone the reward comes within the call, on the phone only with the host's report.
// The scene change itself takes effect in the next frame.
struct Offer {
  const char* name;
  void (GameMaster::*press)();
  const char* nextScene;
  bool newGun;
};
const Offer offers[] = {
    {"NextReward", &GameMaster::NextReward, "MainMenu", false},
    {"OnGun", &GameMaster::OnGun, "Inventory", true},
};

// A won hunt with its result panel up and 300 coins in the wallet.
void winHunt(HuntScene& hunt) {
  // The balance has to be stored before the scene starts, as a wallet takes its score from there.
  hunt.engine.prefs().SetInt(keys::HightScore, 300);
  hunt.start();
  hunt.killAllPrey();
  hunt.engine.RunSeconds(2.5);
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(hunt.master->PanelName, "LevelCompletPanel");
  // Time is stopped so that a test can see the offer set the scale back to 1.
  Time::setTimeScale(0.0f);
}

}  // namespace

TEST(LevelEndOffers, AWatchedVideoPaysTwoThousandCoinsAndLeavesTheHunt) {
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.name);
    HuntScene hunt;
    winHunt(hunt);
    (hunt.master->*o.press)();
    // Stored before the hunting scene ends, whichever offer it was.
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::HightScore), 2300);
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::BackMainMenu), 1);
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::GetANewGun), o.newGun ? 1 : 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hunt.splash->activeSelf());
    EXPECT_TRUE(Debug::contains("banner 返回菜单"));
    // Everything above is checked while the hunting scene still exists; this frame replaces it.
    hunt.engine.Frame();
    EXPECT_EQ(hunt.engine.scenes().activeSceneName(), o.nextScene);
    ScoreManager* next = ScoreManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->score, 2300) << "the next scene's wallet starts from the stored balance";
  }
}

TEST(LevelEndOffers, OnThePhoneTheOffersWaitForTheHostsReport) {
  for (const Offer& o : offers) {
    for (bool watched : {true, false}) {
      SCOPED_TRACE(std::string(o.name) + (watched ? ", watched" : ", abandoned"));
      HuntScene hunt(HuntOptions{.android = true});
      winHunt(hunt);
      (hunt.master->*o.press)();
      EXPECT_EQ(hunt.host->count("openVideo"), 1);
      hunt.engine.RunFrames(2);
      EXPECT_EQ(hunt.engine.scenes().activeSceneName(), "Jungle") << "nothing happens before the report";
      if (watched) hunt.hostReportsWatched();
      hunt.engine.Frame();
      // 300 + 2000 after a watched video, the untouched 300 after an abandoned one.
      EXPECT_EQ(hunt.engine.prefs().GetInt(keys::HightScore), watched ? 2300 : 300);
      EXPECT_EQ(hunt.engine.scenes().activeSceneName(), watched ? o.nextScene : "Jungle");
      if (!watched) {
        EXPECT_TRUE(hunt.complete->activeSelf()) << "the result panel stays";
      }
    }
  }
}

TEST(LevelEndOffers, AVideoReportedTwiceLeavesTheHuntWithOneReward) {
  HuntScene hunt(HuntOptions{.android = true});
  winHunt(hunt);
  hunt.master->NextReward();
  hunt.hostReportsWatched();
  hunt.hostReportsWatched();
  // The second report must find nothing left to pay: 2300, not 4300.
  EXPECT_EQ(hunt.engine.prefs().GetInt(keys::HightScore), 2300);
}

TEST(LevelEndOffers, AWatchedVideoWithNoWalletLeavesTheHuntButPaysNothing) {
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.name);
    HuntScene hunt(HuntOptions{.wallet = false});
    winHunt(hunt);
    (hunt.master->*o.press)();
    EXPECT_TRUE(Debug::contains("GameMaster: no coin wallet in the scene, 2000 coins not paid", true));
    // The coins go through the wallet component, so without one the stored balance stays as it
    // was, though the scene change still follows.
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::HightScore), 300);
    hunt.engine.Frame();
    EXPECT_EQ(hunt.engine.scenes().activeSceneName(), o.nextScene);
  }
}

TEST(LevelEndOffers, WithoutABridgeTheOffersDoNothing) {
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.name);
    // Neither Constant nor RewardNode exists here, so the press has to end without a reward, a
    // scene change or a crash.
    HuntScene hunt(HuntOptions{.bridge = false});
    winHunt(hunt);
    (hunt.master->*o.press)();
    hunt.engine.Frame();
    EXPECT_EQ(hunt.engine.scenes().activeSceneName(), "Jungle");
    EXPECT_EQ(hunt.engine.prefs().GetInt(keys::HightScore), 300);
  }
}
