// The dinosaur: its distance bands and their exact limits, the path rule, bites, hits, death,
// payment and removal, the clip name map and a scene that lacks what the dinosaur needs.
#include <gtest/gtest.h>

#include <string>

#include "hunt_field.h"
#include "platform/kit/HittableCreature.h"
#include "platform/time.h"

using eng::Vec3;

namespace {

// The rows below expect a branch that acts to leave a speed of 3, 6 or 0, so finding 1.25 after a
// frame shows that none of them ran.
constexpr float kUntouched = 1.25f;  // an agent speed no branch sets

// A dinosaur that has found a path to a waypoint but is held in place, so that its distance to
// the player is exactly what the test sets.
struct HeldDino {
  HuntField field;
  DinoAi* dino = nullptr;

  explicit HeldDino(FieldOptions options = {}) : field(options) {
    field.build([&](eng::Engine& e) {
      dino = field.addDino(e, Vec3(0.0f));
      dino->gameObject()->GetComponent<eng::NavMeshAgent>()->isStopped = true;
    });
    // First frame chose a waypoint; the next ones ask for the path to it.
    for (int i = 0; i < 5 && dino->agent->remainingDistance() == 0.0f; ++i) field.engine.Frame();
  }
  std::string clip() const { return dino->anim->currentClip(); }
};

struct BandCase {
  const char* name;
  // 1 is unhurt and a hit adds one, so 3 means hurt twice; 4 is death.
  int bulletHit;
  float metres;
  float speed;           // agent speed after the frame
  const char* clip;      // clip playing after the frame; "" for "whatever played before"
};

}  // namespace

// Neither limit belongs to a band: 35.5 m wanders, 34.5 m chases, and exactly 35 m matches
// neither, so speed and clip stay as they were. One hit lifts the 35 m limit, which is why
// BulletHit 2 runs even at 120 m. A new HeldDino for each row keeps one row's clip and speed out
// of the next.
TEST(Dinosaur, ChoosesItsBehaviourByDistanceWithExactLimitsDoingNothing) {
  const BandCase cases[] = {
      {"unhurt beyond 35 m wanders", 1, 35.5f, 3.0f, "walk_01"},
      {"unhurt at exactly 35 m does nothing", 1, 35.0f, kUntouched, ""},
      {"unhurt just inside 35 m chases", 1, 34.5f, 6.0f, "run_01"},
      {"unhurt at exactly 10 m does nothing", 1, 10.0f, kUntouched, ""},
      {"unhurt inside 10 m stands and bites", 1, 9.5f, 0.0f, "shoot_01"},
      {"hurt far away still chases", 2, 120.0f, 6.0f, "run_01"},
      {"hurt twice at exactly 10 m does nothing", 3, 10.0f, kUntouched, ""},
      {"hurt inside 10 m bites", 3, 3.0f, 0.0f, "shoot_01"},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeldDino held;
    ASSERT_GT(held.dino->agent->remainingDistance(), 0.0f);
    held.dino->BulletHit = c.bulletHit;
    held.dino->agent->speed = kUntouched;
    std::string before = held.clip();
    held.field.playerAt(*held.dino, c.metres);
    // This has to hold exactly, because a rounding error would turn a limit row such as 35 m into
    // a row just inside or outside the band.
    ASSERT_EQ(held.field.distanceTo(*held.dino), c.metres);
    held.field.engine.Frame();
    EXPECT_EQ(held.dino->agent->speed, c.speed);
    EXPECT_EQ(held.clip(), *c.clip ? std::string(c.clip) : before);
    EXPECT_EQ(held.dino->PlayerDistance, c.metres);
  }
}

// The player is moved close right after the first frame, while HeldDino first runs on until a path
// exists. Five seconds leave room for two bites at 2.11 s each, so the full 100 hit points show
// that the missing path holds the dinosaur back, not the bite timer.
TEST(Dinosaur, WithNoPathIgnoresAPlayerFiveMetresAway) {
  HuntField field;
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) { dino = field.addDino(e, Vec3(0.0f)); });
  field.playerAt(*dino, 5.0f);
  field.engine.RunSeconds(5.0);
  EXPECT_EQ(dino->agent->remainingDistance(), 0.0f);
  EXPECT_EQ(field.player->hitPoints, 100.0f);
  EXPECT_EQ(dino->anim->currentClip(), "");
}

// At 60 frames a second 2.11 s is 126.6 frames, so the first bite must fall in frame 127 or 128
// and the second in frame 254 or 255. The sound setting changes the number of one-shots played,
// not the damage.
TEST(Dinosaur, BitesEveryTwoPointElevenSecondsForTenHitPoints) {
  for (const char* sound : {"True", "False"}) {
    SCOPED_TRACE(sound);
    HeldDino held;
    held.field.engine.prefs().SetString(keys::SoundOn, sound);
    // Starts the bite interval here, so that the frame counts below are measured from a known
    // point.
    held.dino->fireCounter = 0.0f;
    held.field.playerAt(*held.dino, 5.0f);
    held.field.engine.RunFrames(126);  // 2.1 s: not yet
    EXPECT_EQ(held.field.player->hitPoints, 100.0f);
    held.field.engine.RunFrames(2);
    EXPECT_EQ(held.field.player->hitPoints, 90.0f);
    held.field.engine.RunFrames(125);
    EXPECT_EQ(held.field.player->hitPoints, 90.0f);
    held.field.engine.RunFrames(2);
    EXPECT_EQ(held.field.player->hitPoints, 80.0f);
    auto* voice = held.dino->gameObject()->GetComponent<eng::AudioSource>();
    EXPECT_EQ(voice->playedOneShots().size(), std::string(sound) == "True" ? 2u : 0u);
  }
}

TEST(Dinosaur, BitingAPlayerWithoutHitPointsSaysSoOnceAndBitesOn) {
  HeldDino held;
  // Takes away the FPSPlayer component alone. The player object stays in the scene, so playerAt
  // can still move it and the dinosaur still has something to measure its distance to.
  held.field.engine.Destroy(held.field.player);
  held.dino->fireCounter = 0.0f;
  held.field.playerAt(*held.dino, 5.0f);
  held.field.engine.RunSeconds(5.0);  // two bites' worth
  EXPECT_EQ(eng::Debug::count("DinoAi on Dino: no FPSPlayer to bite"), 1);
  auto* voice = held.dino->gameObject()->GetComponent<eng::AudioSource>();
  EXPECT_EQ(voice->playedOneShots().size(), 2u);
}

// Three single hits raise BulletHit from 1 to 4 step by step, while an explosion brings it to 4 at
// once. The death clip is checked in both directions: it must play after hit 3 and must not play
// after hits 1 and 2.
TEST(Dinosaur, DiesAtTheThirdHitOrInAnyExplosion) {
  HuntField field;
  DinoAi *shot = nullptr, *blasted = nullptr;
  field.build([&](eng::Engine& e) {
    shot = field.addDino(e, Vec3(0.0f), "Shot");
    blasted = field.addDino(e, Vec3(20.0f, 0.0f, 0.0f), "Blasted");
  });
  for (int hit = 1; hit <= 3; ++hit) {
    EXPECT_TRUE(eng::kit::HittableCreature::NotifyWeaponHit(shot->gameObject()));
    field.engine.Frame();
    EXPECT_EQ(shot->BulletHit, hit + 1);
    EXPECT_EQ(shot->anim->currentClip() == "die_01", hit == 3) << "after hit " << hit;
  }
  EXPECT_TRUE(eng::kit::HittableCreature::NotifyExplosion(blasted->gameObject()));
  field.engine.Frame();
  EXPECT_EQ(blasted->BulletHit, 4);
  EXPECT_EQ(blasted->anim->currentClip(), "die_01");
}

TEST(Dinosaur, PaysFortyCoinsOnceLeavesTheCountAndGoesFourPointFourSecondsLater) {
  HuntField field;
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) {
    dino = field.addDino(e, Vec3(0.0f));
    field.addDino(e, Vec3(10.0f, 0.0f, 0.0f), "Other");
  });
  // A Ref turns false once its object is destroyed, so the test can ask whether the body is gone
  // without touching a dead pointer.
  eng::Ref<eng::GameObject> body(dino->gameObject());
  dino->BulletHit = 4;
  field.engine.Frame();
  EXPECT_EQ(field.master->totalEnemy, 1);  // two counted this frame, one took itself off
  EXPECT_EQ(field.wallet->score, 40);
  EXPECT_TRUE(body->GetComponent<eng::Rigidbody>()->isKinematic());
  field.engine.Frame();
  EXPECT_EQ(field.master->totalEnemy, 2);  // the body still carries its tag until it goes
  // With the two frames above this makes about 4.33 s since death, just short of 4.4 s; the 0.2 s
  // further down carry it past.
  field.engine.RunSeconds(4.3);
  ASSERT_TRUE(body);
  EXPECT_EQ(field.wallet->score, 40);
  field.engine.RunSeconds(0.2);
  EXPECT_FALSE(body);
  EXPECT_EQ(field.wallet->score, 40);
  EXPECT_EQ(field.engine.prefs().GetInt(keys::HightScore), 40);
}

TEST(Dinosaur, WithoutGameManagerDiesAndGoesWithoutPayingAndSaysSoOnce) {
  HuntField field({.gameManager = false});
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) { dino = field.addDino(e, Vec3(0.0f)); });
  eng::Ref<eng::GameObject> body(dino->gameObject());
  dino->BulletHit = 4;
  field.engine.RunSeconds(5.0);
  EXPECT_FALSE(body);
  EXPECT_EQ(eng::Debug::count("DinoAi on Dino: no GameManager, the death is not counted and no coins are paid"), 1);
}

TEST(Dinosaur, InAFieldWithoutWaypointsOrPlayerIdlesWithOneErrorLineEach) {
  HuntField field({.waypoints = 0, .player = false});
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) { dino = field.addDino(e, Vec3(0.0f)); });
  field.engine.RunFrames(30);
  EXPECT_EQ(eng::Debug::count("DinoAi on Dino: no object tagged Player, the dinosaur idles"), 1);
  std::string lacks = "DinoAi on Dino: the scene lacks";
  for (int i = 1; i <= 20; ++i) lacks += " Waypoint" + std::to_string(i);
  EXPECT_EQ(eng::Debug::count(lacks), 1);
  EXPECT_EQ(dino->agent->remainingDistance(), 0.0f);
}

// The countdown falls by one a frame and a new waypoint is drawn in the frame after it reaches 0.
// A draw of 200 therefore means 200 frames without a clip, then a fresh value in frame 201. The
// count is read after the first frame, which has already made a draw.
TEST(Dinosaur, StallsOnAMissingWaypointUntilItsCountdownRunsOut) {
  HuntField field({.waypoints = 0});
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) { dino = field.addDino(e, Vec3(0.0f)); });
  int countdown = dino->timethink;
  ASSERT_GE(countdown, 200);
  field.engine.RunFrames(countdown);
  EXPECT_EQ(dino->timethink, 0);
  EXPECT_EQ(dino->anim->currentClip(), "");
  field.engine.Frame();
  EXPECT_GE(dino->timethink, 200);  // a new waypoint was drawn
}

// A clip's short name is the part before its underscore, or the whole name if it has none. Two
// clips with the same short name share one entry and the later one replaces the earlier, so the
// order of the list below decides that "walk" beats "walk_fast".
TEST(Dinosaur, ShortClipNamesLetTheLaterClipWin) {
  HuntField field;
  DinoAi* dino = nullptr;
  field.build([&](eng::Engine& e) {
    eng::GameObject* body = e.CreateObject("Named");
    auto* clips = body->AddComponent<eng::Animation>();
    for (const char* clip : {"idle_1", "idle_2", "walk_fast", "walk", "roar"}) clips->addClip(clip, 1.0f);
    dino = body->AddComponent<DinoAi>();
  });
  EXPECT_EQ(dino->animNames.at("idle"), "idle_2");
  EXPECT_EQ(dino->animNames.at("walk"), "walk");
  EXPECT_EQ(dino->animNames.at("roar"), "roar");
  dino->PlayAnim("idle", 0.5f);
  EXPECT_EQ(dino->anim->currentClip(), "idle_2");
  dino->PlayAnim("sleep", 0.5f);  // not a clip: skipped
  EXPECT_EQ(dino->anim->currentClip(), "idle_2");
}
