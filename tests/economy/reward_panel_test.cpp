// The level-end reward panel: starts hidden, stays up once shown, reports its state on closing
// and pays 1000 or 2000 coins only for a watched video.
#include <gtest/gtest.h>

#include <memory>

#include "economy/RewardPanel.h"
#include "economy/ScoreManager.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shared/RewardNode.h"

using namespace eng;

namespace {

// The android option makes the engine behave as on a phone, where videos are asked for through the
// host.
EngineOptions onAPhone() {
  EngineOptions options;
  options.android = true;
  return options;
}

// A phone whose host shows videos and reports success only when the test says so.
class Phone {
 public:
  Phone() : engine(onAPhone()) {
    host = std::make_shared<ScriptedHost>();
    // The answers are set before the host is attached. openVideo only acknowledges the request;
    // whether the video was watched comes later as a separate message.
    host->answer("openVideo", HostValue{});
    host->answer("changeState", HostValue{});
    engine.app().setHost(host);
    Debug::clear();
  }

  // Without a wallet the pointer stays null, so tests that pass false must not use it.
  void build(bool withWallet = true) {
    engine.Build([&](Engine& e) {
      GameObject* bridge = e.CreateObject("Constant");
      bridge->AddComponent<Constant>()->isTest = false;
      e.CreateObject("RewardNode")->AddComponent<RewardNode>();
      if (withWallet) wallet = e.CreateObject("GameManager")->AddComponent<ScoreManager>();
      GameObject* panelObject = e.CreateObject("RewardPanel");
      panel = panelObject->AddComponent<RewardPanel>();
      // An easily recognised number that the tests look for among the reports to the host.
      panel->state = 7;
      closeButton = e.CreateObject("BtnClose", panelObject);
      closeButton->SetActive(false);
      panel->BtnClose = closeButton;
    });
    // The panel hides itself in its first frame. Showing it before that frame would be undone.
    engine.Frame();
  }

  // The message finds its target by object name and method name, so the object made in build() has
  // to be called "RewardNode".
  void hostReportsWatched() { engine.app().sendToReceiver("RewardNode", "RewardSuccess", ""); }

  // Counts only state changes carrying this very number, so other calls to the host do not disturb
  // the result.
  int reportedStates(int state) const {
    int n = 0;
    for (const auto& c : host->calls())
      if (c.method == "changeState" && c.argument == HostArgument{state}) ++n;
    return n;
  }

  Engine engine;
  std::shared_ptr<ScriptedHost> host;
  ScoreManager* wallet = nullptr;
  RewardPanel* panel = nullptr;
  GameObject* closeButton = nullptr;
};

// Inheriting from Phone puts engine, panel and wallet within direct reach of the tests, with a new
// phone for each.
class RewardPanelTest : public ::testing::Test, public Phone {};

}  // namespace

TEST_F(RewardPanelTest, ThePanelStartsHiddenAndStaysShownOnceShown) {
  build();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  panel->ShowRewardPanel();
  engine.RunFrames(5);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  panel->call("ShowBtnClose");
  EXPECT_TRUE(closeButton->activeSelf());
}

TEST_F(RewardPanelTest, ClosingHidesThePanelAndTellsTheHostItsState) {
  build();
  panel->ShowRewardPanel();
  panel->Close();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(reportedStates(7), 1);
}

TEST(RewardPanelClaims, AClaimPaysItsCoinsOnlyForAWatchedVideo) {
  struct Case {
    const char* name;
    // A pointer to the claim method, so one loop can run both buttons through the same checks.
    void (RewardPanel::*claim)();
    bool watched;
    int coins;
  };
  const Case cases[] = {
      {"single, watched", &RewardPanel::ClickRewardCoins, true, 1000},
      {"double, watched", &RewardPanel::ClickRewardDoubleCoins, true, 2000},
      {"single, abandoned", &RewardPanel::ClickRewardCoins, false, 0},
      {"double, abandoned", &RewardPanel::ClickRewardDoubleCoins, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Phone phone;
    // Stored before build() so that the wallet picks up 500 when it starts. A payment must add to
    // it: 500 + 2000 gives 2500 for the double claim.
    phone.engine.prefs().SetInt(keys::HightScore, 500);
    phone.build();
    phone.panel->ShowRewardPanel();
    (phone.panel->*c.claim)();
    EXPECT_FALSE(phone.panel->gameObject()->activeSelf()) << "the panel closes before the video";
    EXPECT_EQ(phone.reportedStates(7), 1) << "the host hears the state before the video is asked for";
    EXPECT_EQ(phone.host->count("openVideo"), 1);
    if (c.watched) phone.hostReportsWatched();
    phone.engine.Frame();
    EXPECT_EQ(phone.wallet->score, 500 + c.coins);
    EXPECT_EQ(phone.engine.prefs().GetInt(keys::HightScore), 500 + c.coins);
    // Not dirty means that no changed value is waiting to be saved, so a paid reward is already
    // stored.
    EXPECT_FALSE(phone.engine.prefs().dirty());
  }
}

TEST_F(RewardPanelTest, OfTwoClaimsInARowOnlyTheSecondCanPay) {
  build();
  panel->ClickRewardCoins();
  // The later claim replaces the one still waiting, so the single report pays 2000, neither 1000
  // nor 3000.
  panel->ClickRewardDoubleCoins();
  hostReportsWatched();
  EXPECT_EQ(wallet->score, 2000);
}

TEST_F(RewardPanelTest, AVideoReportedWatchedTwicePaysOnce) {
  build();
  panel->ClickRewardCoins();
  hostReportsWatched();
  // The first report uses up the claim, so this one finds nothing left to pay.
  hostReportsWatched();
  EXPECT_EQ(wallet->score, 1000);
}

TEST_F(RewardPanelTest, AWatchedVideoWithNoWalletInTheScenePaysNothingAndSaysSo) {
  build(false);
  panel->ClickRewardDoubleCoins();
  // The wallet is missed only at the time of paying. The claim itself goes through, and the error
  // names the amount that was not paid.
  hostReportsWatched();
  EXPECT_TRUE(Debug::contains("RewardPanel: no coin wallet in the scene, 2000 coins not paid", true));
  EXPECT_EQ(engine.prefs().GetInt(keys::HightScore), 0);
}

TEST(RewardPanelWithoutBridge, AClaimWithNoBridgeIsRefusedWithAnError) {
  Engine engine;
  Debug::clear();
  RewardPanel* panel = nullptr;
  ScoreManager* wallet = nullptr;
  // No Constant object is created here, so the panel has nothing through which to ask for a video.
  engine.Build([&](Engine& e) {
    wallet = e.CreateObject("GameManager")->AddComponent<ScoreManager>();
    panel = e.CreateObject("RewardPanel")->AddComponent<RewardPanel>();
  });
  panel->ShowRewardPanel();
  panel->ClickRewardCoins();
  engine.Frame();
  // The panel closes even though the claim is refused, so the player is not left in front of it.
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(wallet->score, 0);
  EXPECT_TRUE(Debug::contains("RewardPanel: no publisher bridge, no video for 1000 coins", true));
}
