// The desktop's stand-in host: answers, adverts watched or closed, toasts.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/window/SimulatedHost.h"

using namespace eng;
using namespace eng::window;

namespace {

struct HostFixture : ::testing::Test {
  Engine engine;
  SimulatedHost host{engine, {"oppo", 12, 5.0f, 2.0f}};
  void SetUp() override {
    Debug::clear();
    windowtest::RewardNode::successes = 0;
    engine.Build([](Engine& e) { e.CreateObject("Receiver")->AddComponent<windowtest::RewardNode>(); });
  }
};

TEST_F(HostFixture, QuestionsAnswerWithTheSettingsOfThisRun) {
  EXPECT_EQ(std::get<std::string>(host.call("getChannel", {})), "oppo");
  EXPECT_EQ(std::get<int>(host.call("getAge", {})), 12);
  EXPECT_TRUE(std::get<bool>(host.call("getReward", {})));
  EXPECT_THROW(host.call("launchRocket", {}), HostError);
}

TEST_F(HostFixture, AnAdvertWatchedToTheEndReportsSuccessToTheReceiverOnce) {
  host.call("openVideo", {});
  EXPECT_TRUE(host.advertShowing());
  host.advance(4.9f);
  EXPECT_EQ(windowtest::RewardNode::successes, 0);
  host.advance(0.2f);
  host.advance(10.0f);
  EXPECT_FALSE(host.advertShowing());
  EXPECT_EQ(windowtest::RewardNode::successes, 1);
  EXPECT_EQ(host.advertsWatched(), 1);
}

TEST_F(HostFixture, AnAdvertClosedEarlyPaysNothing) {
  host.call("openVideo", {});
  host.advance(3.0f);
  host.closeAdvert();
  host.advance(5.0f);
  EXPECT_EQ(windowtest::RewardNode::successes, 0);
  EXPECT_EQ(host.advertsAbandoned(), 1);
}

TEST_F(HostFixture, AWatchedAdvertWithNoReceiverIsLoggedAndPaysNothing) {
  Engine bare;
  SimulatedHost lonely(bare, {});
  lonely.call("openVideo", {});
  lonely.advance(10.0f);
  EXPECT_TRUE(Debug::contains("SimulatedHost: advert watched but no RewardNode is there to hear of it", true));
}

TEST_F(HostFixture, ATipShowsForTwoSeconds) {
  host.call("showTip", std::string("该关卡尚未解锁！"));
  EXPECT_EQ(host.toastText(), "该关卡尚未解锁！");
  host.advance(1.9f);
  EXPECT_TRUE(host.toastShowing());
  host.advance(0.2f);
  EXPECT_FALSE(host.toastShowing());
}

TEST_F(HostFixture, ExitQuitsTheAppAndPlacementsAreRecorded) {
  host.call("changeState", 9);
  host.call("changeState", 2);
  host.call("exit", {});
  EXPECT_EQ(host.placements(), (std::vector<int>{9, 2}));
  EXPECT_TRUE(engine.app().quitRequested());
}

}  // namespace
