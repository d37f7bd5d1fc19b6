// The deer: its bands and exact limits, flight speeds, two hits, payment and an explosion.
#include <gtest/gtest.h>

#include <string>

#include "hunt_field.h"
#include "platform/kit/HittableCreature.h"

using eng::Vec3;

namespace {

// A speed that no band uses, so finding it afterwards means the deer left its speed alone. It is
// exact in binary, which allows comparing with ==.
constexpr float kUntouched = 1.25f;

struct HeldDeer {
  HuntField field;
  DeerAi* deer = nullptr;
  eng::Animation* clips = nullptr;

  HeldDeer() {
    field.build([&](eng::Engine& e) {
      deer = field.addDeer(e, Vec3(0.0f));
      // The stopped agent keeps the deer where it is, so the distance set by a case still holds
      // when the deer measures it.
      deer->gameObject()->GetComponent<eng::NavMeshAgent>()->isStopped = true;
    });
    clips = deer->anim.get();
    field.engine.Frame();  // the first frame chose a waypoint; this one walks towards it
  }
};

// A bulletHit of 1 is an unhurt deer and 2 one that has been hit once.
struct DeerCase {
  const char* name;
  int bulletHit;
  float metres;
  float speed;
  const char* clip;  // "" for "whatever played before"
};

}  // namespace

TEST(Deer, FleesByDistanceAndKeepsItsLastSpeedAtExactlyThirtyAndTwentyMetres) {
  const DeerCase cases[] = {
      {"unhurt beyond 30 m walks", 1, 31.0f, 4.5f, "walk"},
      {"unhurt at exactly 30 m does nothing", 1, 30.0f, kUntouched, ""},
      {"unhurt at 25 m runs at 6.5", 1, 25.0f, 6.5f, "run"},
      {"unhurt at exactly 20 m does nothing", 1, 20.0f, kUntouched, ""},
      {"unhurt at 10 m runs at 5.5", 1, 10.0f, 5.5f, "run"},
      {"hurt far away runs at 5", 2, 100.0f, 5.0f, "run"},
      {"hurt next to the player runs at 5", 2, 3.0f, 5.0f, "run"},
  };
  for (const DeerCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeldDeer held;
    held.deer->BulletHit = c.bulletHit;
    held.deer->agent->speed = kUntouched;
    // Noted before the player is placed, because at exactly 30 or 20 m the clip must stay whatever
    // it was.
    std::string before = held.clips->currentClip();
    held.field.playerAt(*held.deer, c.metres);
    // Compared exactly, as the slightest rounding would push the limit cases into a neighbouring
    // band.
    ASSERT_EQ(held.field.distanceTo(*held.deer), c.metres);
    held.field.engine.Frame();
    EXPECT_EQ(held.deer->agent->speed, c.speed);
    EXPECT_EQ(held.clips->currentClip(), *c.clip ? std::string(c.clip) : before);
  }
}

TEST(Deer, DiesAtTheSecondHitAndPaysFiftyCoinsOnce) {
  HuntField field;
  DeerAi* deer = nullptr;
  field.build([&](eng::Engine& e) { deer = field.addDeer(e, Vec3(0.0f)); });
  // The reference turns false once the object is destroyed, which the end of the test relies on;
  // the plain `deer` pointer must not be used after that.
  eng::Ref<eng::GameObject> body(deer->gameObject());
  // The count starts at 1, so the first hit makes it 2, with no pay, and the second makes it 3,
  // which kills.
  eng::kit::HittableCreature::NotifyWeaponHit(body.get());
  field.engine.Frame();
  EXPECT_EQ(deer->BulletHit, 2);
  EXPECT_EQ(field.wallet->score, 0);
  eng::kit::HittableCreature::NotifyWeaponHit(body.get());
  field.engine.RunSeconds(1.0);
  EXPECT_EQ(deer->BulletHit, 3);
  EXPECT_EQ(deer->anim->currentClip(), "die");
  EXPECT_EQ(field.wallet->score, 50);
  // By now 4.5 seconds have passed since the deadly hit: the body is gone and the 50 coins have
  // not been paid again.
  field.engine.RunSeconds(3.5);
  EXPECT_FALSE(body);
  EXPECT_EQ(field.wallet->score, 50);
}

TEST(Deer, AnExplosionKillsAnUnhurtDeerAtOnce) {
  HuntField field;
  DeerAi* deer = nullptr;
  field.build([&](eng::Engine& e) { deer = field.addDeer(e, Vec3(0.0f)); });
  eng::kit::HittableCreature::NotifyExplosion(deer->gameObject());
  field.engine.Frame();
  // The explosion takes the count past the deadly 3 in one step.
  EXPECT_EQ(deer->BulletHit, 4);
  EXPECT_EQ(field.wallet->score, 50);
  EXPECT_TRUE(deer->gameObject()->GetComponent<eng::Rigidbody>()->isKinematic());
}

TEST(Deer, WithoutWaypointsPlayerOrGameManagerIdlesAndDiesUnpaidWithOneErrorLineEach) {
  HuntField field({.waypoints = 0, .gameManager = false, .player = false});
  DeerAi* deer = nullptr;
  field.build([&](eng::Engine& e) { deer = field.addDeer(e, Vec3(0.0f)); });
  eng::Ref<eng::GameObject> body(deer->gameObject());
  field.engine.RunFrames(30);
  EXPECT_EQ(eng::Debug::count("DeerAi on Deer: no object tagged Player, the deer idles"), 1);
  std::string lacks = "DeerAi on Deer: the scene lacks";
  // All twenty missing names are expected in one line, in rising order, not in a line each.
  for (int i = 1; i <= 20; ++i) lacks += " Waypoint" + std::to_string(i);
  EXPECT_EQ(eng::Debug::count(lacks), 1);
  EXPECT_EQ(deer->agent->remainingDistance(), 0.0f);
  // The deadly count is set directly, so the death runs without a weapon hit.
  deer->BulletHit = 3;
  field.engine.RunSeconds(5.0);
  EXPECT_FALSE(body);
  EXPECT_EQ(eng::Debug::count("DeerAi on Deer: no GameManager, the death is not counted and no coins are paid"), 1);
}
