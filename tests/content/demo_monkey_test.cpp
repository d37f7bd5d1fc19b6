// The monkey soak on the art demos: two minutes of GUI presses, sliders, keys, typed orders and
// hops between demos keep every demo running; a demo that shows nothing at all is a soft lock.
#include <gtest/gtest.h>

#include <string>

#include "content/demos/ArtDemos.h"
#include "content/demos/DemoMonkeyRules.h"
#include "content/demos/DemoSession.h"
#include "content/runner/MonkeySoak.h"
#include "monkey_support.h"

namespace {

// The demos' rules without the monkey's own actions, so it never hops away from a demo.
class StayingRules : public artdemos::DemoMonkeyRules {
 public:
  using DemoMonkeyRules::DemoMonkeyRules;
  int ownActionShare() const override { return 0; }
};

}  // namespace

TEST(DemoMonkeySoak, TwoMinutesOfRandomPlayVisitMostDemosAndStrandNone) {
  for (std::uint32_t seed : {4u, 2028u}) {
    content_test::Output out;
    artdemos::DemoSession session(seed, "", out.file);
    session.launch();
    artdemos::DemoMonkeyRules rules(session);
    play::MonkeySoak monkey(session, rules, seed, out.file);
    EXPECT_TRUE(monkey.run(120.0)) << out.read();
    EXPECT_GE(monkey.tally().frames, 7200) << "seed " << seed;
    EXPECT_GT(monkey.tally().count("GUI presses"), 0) << "seed " << seed;
    EXPECT_GT(monkey.tally().count("typed orders"), 0) << "seed " << seed;
    EXPECT_GE(monkey.tally().scenes.size(), 4u) << "seed " << seed << "\n" << out.read();
  }
}

TEST(DemoMonkeySoak, ADemoThatShowsNothingIsASoftLock) {
  content_test::Output out;
  artdemos::DemoSession session(5, "GunPreview", out.file);
  session.launch();
  session.frames(2);
  for (eng::GameObject* object : session.engine().allObjects())
    if (!object->parent()) object->SetActive(false);
  StayingRules rules(session);
  EXPECT_EQ(play::runMonkeySoak(session, rules, 90.0, 5, out.file), 1);
  EXPECT_NE(out.read().find("nothing to tap in scene \"GunPreview\" for 60 s"), std::string::npos) << out.read();
}
