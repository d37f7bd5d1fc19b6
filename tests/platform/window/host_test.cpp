// The desktop's stand-in host: answers, adverts watched or closed, toasts.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/window/SimulatedHost.h"
#include "platform/window/WindowCommand.h"

using namespace eng;
using namespace eng::window;

namespace {

// Exercises SimulatedHost without a window: requests go in by name through call(), time moves only
// through advance(), and results are read from the host, the engine and PrizeDesk's counter. The
// receiver registers itself as it wakes, so the scene has to be built before an advert can pay.
struct HostFixture : ::testing::Test {
  Engine engine;
  // In order: the channel, the age, the seconds an advert runs and the seconds a tip stays.
  SimulatedHost host{engine, {"oppo", 12, 5.0f, 2.0f}};
  void SetUp() override {
    Debug::clear();
    // The counter is static and would otherwise carry payments from one test into the next.
    windowtest::PrizeDesk::successes = 0;
    engine.Build([](Engine& e) { e.CreateObject("Receiver")->AddComponent<windowtest::PrizeDesk>(); });
  }
};

TEST_F(HostFixture, QuestionsAnswerWithTheSettingsOfThisRun) {
  // std::get throws on another type, so these lines check the kind of each answer as well as its
  // value.
  EXPECT_EQ(std::get<std::string>(host.call("getChannel", {})), "oppo");
  EXPECT_EQ(std::get<int>(host.call("getAge", {})), 12);
  EXPECT_TRUE(std::get<bool>(host.call("getReward", {})));
  EXPECT_THROW(host.call("launchRocket", {}), HostError);
}

TEST_F(HostFixture, AnAdvertWatchedToTheEndReportsSuccessToTheReceiverOnce) {
  host.call("openVideo", {});
  EXPECT_TRUE(host.advertShowing());
  // 4.9 s falls just short of the 5 s advert and the next 0.2 s makes 5.1; the further 10 s would
  // expose a second report.
  host.advance(4.9f);
  EXPECT_EQ(windowtest::PrizeDesk::successes, 0);
  host.advance(0.2f);
  host.advance(10.0f);
  EXPECT_FALSE(host.advertShowing());
  EXPECT_EQ(windowtest::PrizeDesk::successes, 1);
  EXPECT_EQ(host.advertsWatched(), 1);
}

TEST_F(HostFixture, AnAdvertClosedEarlyPaysNothing) {
  host.call("openVideo", {});
  host.advance(3.0f);
  host.closeAdvert();
  // Together with the 3 s before closing this makes 8 s, past the advert's full length, so a timer
  // left running would have paid.
  host.advance(5.0f);
  EXPECT_EQ(windowtest::PrizeDesk::successes, 0);
  EXPECT_EQ(host.advertsAbandoned(), 1);
}

TEST_F(HostFixture, AWatchedAdvertWithNoReceiverIsLoggedAndPaysNothing) {
  Engine bare;
  SimulatedHost lonely(bare, {});
  lonely.call("openVideo", {});
  lonely.advance(10.0f);
  EXPECT_TRUE(Debug::contains("SimulatedHost: advert watched but no receiver of the host's reports is registered", true));
  // Now a receiver is named but no such object exists in this engine, which is logged with a
  // different message.
  bare.app().setHostReceiver({"PrizeDesk", "PayPrize"});
  lonely.call("openVideo", {});
  lonely.advance(10.0f);
  EXPECT_TRUE(Debug::contains("SimulatedHost: advert watched but no PrizeDesk is there to hear of it", true));
  EXPECT_EQ(windowtest::PrizeDesk::successes, 0);
}

// The receiver's class and operation are the program's: whatever it registers is what is called.
TEST_F(HostFixture, TheRegisteredReceiverAndOperationAreTheOnesCalled) {
  EXPECT_EQ(engine.app().hostReceiver().componentClass, "PrizeDesk");
  EXPECT_EQ(engine.app().hostReceiver().watchedOperation, "PayPrize");
  // Replaces what the receiver registered on waking: the object is still found, but it has no
  // operation of this name.
  engine.app().setHostReceiver({"PrizeDesk", "NoSuchCounter"});
  host.call("openVideo", {});
  host.advance(10.0f);
  EXPECT_EQ(windowtest::PrizeDesk::successes, 0) << "another operation was registered";
  EXPECT_TRUE(Debug::contains("SendMessage NoSuchCounter has no receiver on 'Receiver'", true));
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
  // Only raises the quit request; the process runs on, so the checks below can read it.
  host.call("exit", {});
  EXPECT_EQ(host.placements(), (std::vector<int>{9, 2}));
  EXPECT_TRUE(engine.app().quitRequested());
}

}  // namespace

namespace {

// taken is the number of arguments used: 2 for an option with its value, 0 for an option that
// isn't the window's, -1 for a bad or missing value. expected counts only when taken isn't
// negative.
struct OptionRow {
  const char* name;
  std::vector<std::string> args;
  int taken;
  eng::window::WindowRequest expected;
};

TEST(WindowOptions, TheWindowTakesItsOwnOptionsAndRefusesBadValues) {
  const OptionRow rows[] = {
      {"screenshot", {"--screenshot", "menu.png"}, 2, {"menu.png", 1, false}},
      {"frames", {"--frames", "120"}, 2, {"", 120, false}},
      {"simulated host", {"--host", "simulated"}, 2, {"", 1, true}},
      {"someone else's option", {"--seed", "7"}, 0, {"", 1, false}},
      {"screenshot without a file", {"--screenshot"}, -1, {}},
      {"zero frames", {"--frames", "0"}, -1, {}},
      {"negative frames", {"--frames", "-3"}, -1, {}},
      {"frames not a number", {"--frames", "12x"}, -1, {}},
      {"frames missing", {"--frames"}, -1, {}},
      {"another host", {"--host", "android"}, -1, {}},
  };
  for (const OptionRow& row : rows) {
    std::vector<char*> argv;
    // The pointers refer to the row's own strings, which outlive the call.
    for (const std::string& a : row.args) argv.push_back(const_cast<char*>(a.c_str()));
    // Fresh for each row, so fields the option doesn't touch must still show their defaults: no
    // file, 1 frame, no simulated host.
    eng::window::WindowRequest request;
    std::string error;
    const int taken = eng::window::takeWindowOption(static_cast<int>(argv.size()), argv.data(), 0, request, error);
    EXPECT_EQ(taken, row.taken) << row.name;
    if (taken < 0) {
      EXPECT_FALSE(error.empty()) << row.name;
      // A refused option must explain itself in error; what it leaves in the request is not
      // checked.
      continue;
    }
    EXPECT_EQ(request.screenshotFile, row.expected.screenshotFile) << row.name;
    EXPECT_EQ(request.frames, row.expected.frames) << row.name;
    EXPECT_EQ(request.simulatedHost, row.expected.simulatedHost) << row.name;
  }
}

}  // namespace
