// The monkey soak on the vehicle template: two minutes of random taps, keys and pointer moves on a
// real data directory keep its coins, its saved file and a way out of every scene; coins from
// nowhere are caught, while a vehicle's pick-up pays exactly what it collected.
#include <gtest/gtest.h>

#include <string>

#include "content/runner/MonkeySoak.h"
#include "content/vehicle/RoamMonkeyRules.h"
#include "content/vehicle/RoamSession.h"
#include "content/vehicle/VehicleDriver.h"
#include "monkey_support.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"

namespace {

play::PlayerOptions roamOptions() {
  play::PlayerOptions options;
  options.headless = true;
  options.seed = 7;
  return options;
}

// Adds tokens to the store behind the template's back, every frame from its second on.
class TokenThief : public eng::Component {
  ENG_COMPONENT(TokenThief)
 public:
  int frames = 0;
  void Update() override {
    if (++frames >= 2) eng::PlayerPrefs::SetInt(keys::PlayerCoins, eng::PlayerPrefs::GetInt(keys::PlayerCoins) + 100);
  }
};

// Hands the player vehicle a fifty-coin pick-up at its third frame, through the vehicle's own
// trigger; with `skim`, it takes 5 tokens more in the same frame.
class PickUpGiver : public eng::Component {
  ENG_COMPONENT(PickUpGiver)
 public:
  bool skim = false;
  int frames = 0;
  void Update() override {
    if (++frames != 3) return;
    VehicleDriver* driver = engine().FindObjectOfType<VehicleDriver>();
    if (!driver) return;
    eng::GameObject* coin = engine().CreateObject("Coin 50");
    coin->setTag("FiftyCoins");
    driver->OnTriggerEnter(coin->AddComponent<eng::BoxCollider>());
    if (skim) eng::PlayerPrefs::SetInt(keys::PlayerCoins, eng::PlayerPrefs::GetInt(keys::PlayerCoins) - 5);
  }
};

void disableEveryButton(eng::Engine& engine) {
  for (eng::Button* button : engine.FindObjectsOfType<eng::Button>(true)) button->interactable = false;
}

}  // namespace

TEST(RoamMonkeySoak, TwoMinutesOfRandomPlayKeepTheTokensTheFileAndAWayOutOfEveryScene) {
  for (std::uint32_t seed : {3u, 2027u}) {
    content_test::DataDir dir;
    content_test::Output out;
    roam::RoamSession session(roamOptions(), dir.path(), out.file);
    session.launch();
    roam::RoamMonkeyRules rules(session);
    play::MonkeySoak monkey(session, rules, seed, out.file);
    EXPECT_TRUE(monkey.run(120.0)) << out.read();
    EXPECT_GE(monkey.tally().frames, 7200) << "seed " << seed;
    EXPECT_GT(monkey.tally().presses, 0) << "seed " << seed;
    EXPECT_GE(monkey.tally().scenes.size(), 3u) << "seed " << seed << "\n" << out.read();
  }
}

TEST(RoamMonkeySoak, TokensFromNowhereAreReportedWithTheSeedAndTheFrame) {
  content_test::Output out;
  roam::RoamSession session(roamOptions(), "", out.file);
  session.launch();
  session.frames(2);
  disableEveryButton(session.engine());
  session.engine().Build([](eng::Engine& e) { e.CreateObject("Thief")->AddComponent<TokenThief>(); });
  roam::RoamMonkeyRules rules(session);
  play::MonkeySoak monkey(session, rules, 41, out.file);
  EXPECT_FALSE(monkey.run(5.0)) << out.read();
  ASSERT_TRUE(monkey.failure().has_value());
  EXPECT_NE(monkey.failure()->find("seed 41, frame "), std::string::npos) << *monkey.failure();
  EXPECT_NE(monkey.failure()->find("scene \"VehicleMenu\""), std::string::npos) << *monkey.failure();
}

TEST(RoamMonkeySoak, APickUpPaysExactlyWhatTheVehicleCollected) {
  for (bool skim : {false, true}) {
    content_test::Output out;
    roam::RoamSession session(roamOptions(), "", out.file);
    session.launch();
    session.frames(2);
    ASSERT_TRUE(session.call("MenuHandlerMainMenu", "SelectScene", "Free_Roam"));
    ASSERT_TRUE(session.call("MenuHandlerMainMenu", "StartScene", std::nullopt));
    ASSERT_TRUE(session.untilScene("Free_Roam", 30.0));
    disableEveryButton(session.engine());
    session.engine().Build([&](eng::Engine& e) { e.CreateObject("Giver")->AddComponent<PickUpGiver>()->skim = skim; });
    roam::RoamMonkeyRules rules(session);
    play::MonkeySoak monkey(session, rules, 12, out.file);
    EXPECT_EQ(monkey.run(2.0), !skim) << out.read();
    EXPECT_EQ(monkey.tally().count("coin pick-ups"), 1) << "skim " << skim << "\n" << out.read();
    if (skim) {
      EXPECT_NE(out.read().find("(play paid 50)"), std::string::npos) << out.read();
    }
  }
}
