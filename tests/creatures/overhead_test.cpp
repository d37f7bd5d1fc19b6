// What floats over a creature: its name tag, hidden behind obstacles and faded with distance, and
// its health bar, shown once it is hurt.
#include <gtest/gtest.h>

#include <cmath>

#include "creatures/CreatureHealthBar.h"
#include "creatures/NameTagSight.h"
#include "hunt_field.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"

using eng::Vec3;

namespace {

// A view at eye height looking north, a creature (a body with a head collider) `metres` ahead
// with its tag floating 3 m up, and a rock that can be put in the way.
struct TagRange {
  eng::Engine engine;
  eng::GameObject* creature = nullptr;
  eng::GameObject* rock = nullptr;
  eng::TextMesh* text = nullptr;
  NameTagSight* sight = nullptr;

  explicit TagRange(float metres) {
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      eng::GameObject* view = e.CreateObject("Main Camera");
      view->setTag("MainCamera");
      view->transform().setPosition(Vec3(0.0f, 1.5f, 0.0f));
      view->AddComponent<eng::Camera>();
      creature = e.CreateObject("Dino");
      creature->transform().setPosition(Vec3(0.0f, 0.0f, metres));
      // The body ties the head collider to the creature, and with gravity off and all axes frozen
      // it cannot drift away from the distance under test.
      auto* body = creature->AddComponent<eng::Rigidbody>();
      body->setUseGravity(false);
      body->setConstraints(eng::RigidbodyConstraints::FreezeAll);
      // A head just under the tag, right on the sight line.
      eng::GameObject* head = e.CreateObject("Head", creature);
      // At 20 m the line from the eye at 1.5 m to the tag at 3 m passes the head's centre at a
      // height of about 2.96 m. The scaled box reaches from 2.2 m to 3.0 m, so the line runs
      // through it.
      head->transform().setLocalPosition(Vec3(0.0f, 2.6f, -0.5f));
      head->transform().setLocalScale(Vec3(0.8f));
      head->AddComponent<eng::BoxCollider>();
      eng::GameObject* overhead = e.CreateObject("Overhead", creature);
      overhead->transform().setLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
      text = e.CreateObject("NameTag", overhead)->AddComponent<eng::TextMesh>();
      text->text = "恐龙";
      text->characterSize = 0.1f;
      sight = overhead->AddComponent<NameTagSight>();
      sight->creature = creature;
      rock = e.CreateObject("Rock");
      // Halfway to the creature but 40 m to the side, clear of the sight line. At x = 0 the 3 m
      // cube covers heights 0 to 3 m, and the line passes there at 2.25 m, so it is blocked.
      rock->transform().setPosition(Vec3(40.0f, 1.5f, metres / 2.0f));
      rock->transform().setLocalScale(Vec3(3.0f));
      rock->AddComponent<eng::BoxCollider>();
    });
    engine.RunSeconds(1.0);
  }

  void moveRock(float x) {
    rock->transform().setPosition(Vec3(x, 1.5f, rock->transform().position().z));
    // The tag fades over time, so the tests read its value after a full second, when it has
    // settled.
    engine.RunSeconds(1.0);
  }
  // The text's height on screen in pixels, as the world labels draw it (font size 10).
  float textPixels() const {
    const float distance = glm::distance(text->transform().position(), Vec3(0.0f, 1.5f, 0.0f));
    // Half of a 720-line screen covers the distance times tan 30°, which means a vertical view
    // angle of 60°. At 20 m this gives about 31 pixels per metre.
    const float pixelsPerMetre = 720.0f * 0.5f / (distance * std::tan(glm::radians(30.0f)));
    return text->characterSize * 10.0f * pixelsPerMetre;
  }
};

TEST(NameTagSight, ATagBehindARockIsHiddenAndShowsAgainInTheOpen) {
  TagRange range(20.0f);
  EXPECT_FLOAT_EQ(range.sight->shown(), 1.0f);
  EXPECT_FLOAT_EQ(range.text->color.w, 1.0f);
  range.moveRock(0.0f);
  EXPECT_FALSE(range.sight->inSight());
  EXPECT_FLOAT_EQ(range.sight->shown(), 0.0f);
  EXPECT_FLOAT_EQ(range.text->color.w, 0.0f) << "the world labels skip a text this faint";
  range.moveRock(40.0f);
  EXPECT_TRUE(range.sight->inSight());
  EXPECT_FLOAT_EQ(range.text->color.w, 1.0f);
}

// The test casts the same ray itself and finds the head first. The tag can therefore be in sight
// only if NameTagSight does not count colliders of its own creature as obstacles.
TEST(NameTagSight, TheCreaturesOwnHeadDoesNotHideItsTag) {
  TagRange range(20.0f);
  eng::RaycastHit hit;
  const Vec3 eye(0.0f, 1.5f, 0.0f), tag(0.0f, 3.0f, 20.0f);
  ASSERT_TRUE(eng::Physics::Raycast(eye, tag - eye, hit, glm::distance(eye, tag)));
  EXPECT_EQ(hit.gameObject()->name(), "Head") << "the sight line passes through the head";
  EXPECT_TRUE(range.sight->inSight());
  EXPECT_FLOAT_EQ(range.sight->shown(), 1.0f);
}

// The values fit a straight fade from 1 at 35 m to 0 at 65 m: at 50 m it is (65 - 50) / 30 = 0.5.
// The tag hangs 1.5 m above the eye, so the slanted distance is slightly longer, 50.02 m for 50 m,
// and the tolerance of 0.02 covers that.
TEST(NameTagSight, TagsFadeWithDistanceAndGoBeyondTheirRange) {
  const struct {
    float metres, shown;
  } cases[] = {{10.0f, 1.0f}, {35.0f, 1.0f}, {50.0f, 0.5f}, {65.0f, 0.0f}, {150.0f, 0.0f}};
  for (const auto& c : cases) {
    TagRange range(c.metres);
    EXPECT_NEAR(range.sight->shown(), c.shown, 0.02f) << c.metres << " m";
  }
}

// With its starting characterSize of 0.1 the text would be about 186 pixels high at 3 m, 31 at 20
// m and 10 at 60 m. The limits below can be met only if NameTagSight shrinks the text when near
// and enlarges it when far.
TEST(NameTagSight, TagsKeepAReadableSizeNearAndFar) {
  const struct {
    float metres, least, most;  // pixels on a 720-line screen
  } cases[] = {{3.0f, 23.0f, 24.5f}, {20.0f, 15.0f, 24.5f}, {60.0f, 13.5f, 14.5f}};
  for (const auto& c : cases) {
    TagRange range(c.metres);
    EXPECT_GE(range.textPixels(), c.least) << c.metres << " m";
    EXPECT_LE(range.textPixels(), c.most) << c.metres << " m";
  }
}

TEST(NameTagSight, ADeadCreaturesTagGoes) {
  HuntField field;
  DinoAi* dino = nullptr;
  NameTagSight* sight = nullptr;
  field.build([&](eng::Engine& e) {
    dino = field.addDino(e, Vec3(0.0f, 0.0f, 20.0f));
    eng::GameObject* view = e.CreateObject("Main Camera");
    view->setTag("MainCamera");
    view->transform().setPosition(Vec3(0.0f, 1.5f, 0.0f));
    view->AddComponent<eng::Camera>();
    eng::GameObject* overhead = e.CreateObject("Overhead", dino->gameObject());
    overhead->transform().setLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
    e.CreateObject("NameTag", overhead)->AddComponent<eng::TextMesh>()->text = "恐龙";
    // Unlike in TagRange, the creature field is left unset here, and the tag must still react to
    // the death of the dinosaur it hangs under.
    sight = overhead->AddComponent<NameTagSight>();
  });
  field.engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(sight->shown(), 1.0f);
  dino->BulletHit = 4;
  // Long enough for the fade to finish, yet well before the body is removed 4.4 s after death, so
  // the sight pointer is still valid.
  field.engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(sight->shown(), 0.0f);
}

// A dinosaur or deer of the hunt field with its bar over it.
struct Barred {
  HuntField field;
  DinoAi* dino = nullptr;
  DeerAi* deer = nullptr;
  eng::Image* backing = nullptr;
  eng::Image* fill = nullptr;

  explicit Barred(bool isDino) {
    field.build([&](eng::Engine& e) {
      // One of the two pointers is set and the other stays null, which is how hits() knows whom to
      // hurt. Both arms are cast to Component because the conditional operator needs one common
      // type.
      eng::Component* prey = isDino ? static_cast<eng::Component*>(dino = field.addDino(e, Vec3(0.0f)))
                                    : static_cast<eng::Component*>(deer = field.addDeer(e, Vec3(0.0f)));
      eng::GameObject* overhead = e.CreateObject("Overhead", prey->gameObject());
      eng::GameObject* bar = e.CreateObject("HealthBar", overhead);
      backing = bar->AddComponent<eng::Image>();
      fill = e.CreateObject("Fill", bar)->AddComponent<eng::Image>();
      auto* health = bar->AddComponent<CreatureHealthBar>();
      health->backing = backing;
      health->fill = fill;
    });
    field.engine.Frame();
  }
  void hits(int bulletHit) {
    if (dino) dino->BulletHit = bulletHit;
    if (deer) deer->BulletHit = bulletHit;
    field.engine.Frame();
  }
};

// The fill is the share of hits still to be taken: a dinosaur dies at 4, so BulletHit 2 leaves (4
// - 2) / 3 = 2/3, while a deer dies at 3, so the same value leaves (3 - 2) / 2 = 1/2. An unhurt or
// dead creature has no bar, and for those rows the fill is not compared.
TEST(CreatureHealthBar, ShowsOnceTheCreatureIsHurtAndGoesWhenItDies) {
  const struct {
    bool dino;
    int bulletHit;
    bool shown;
    float fill;
  } cases[] = {{true, 1, false, 1.0f}, {true, 2, true, 2.0f / 3.0f}, {true, 3, true, 1.0f / 3.0f}, {true, 4, false, 0.0f},
               {false, 1, false, 1.0f}, {false, 2, true, 0.5f}, {false, 3, false, 0.0f}};
  for (const auto& c : cases) {
    Barred barred(c.dino);
    barred.hits(c.bulletHit);
    EXPECT_EQ(barred.fill->enabled(), c.shown) << (c.dino ? "dinosaur" : "deer") << " at " << c.bulletHit;
    EXPECT_EQ(barred.backing->enabled(), c.shown);
    if (c.shown) {
      EXPECT_NEAR(barred.fill->fillAmount, c.fill, 1e-4f);
    }
  }
}

TEST(CreatureHealthBar, ABarOverNoCreatureSaysSoAndStaysHidden) {
  eng::Debug::clear();
  eng::Engine engine;
  eng::Image* fill = nullptr;
  engine.Build([&](eng::Engine& e) {
    eng::GameObject* bar = e.CreateObject("HealthBar");
    fill = bar->AddComponent<eng::Image>();
    // The bar has no creature among its parents. The complaint must appear once, although three
    // more frames run.
    bar->AddComponent<CreatureHealthBar>()->fill = fill;
  });
  engine.RunFrames(3);
  EXPECT_FALSE(fill->enabled());
  EXPECT_EQ(eng::Debug::count("CreatureHealthBar on HealthBar: no dinosaur or deer to measure"), 1);
}

}  // namespace
