// A creature's pose from its clips: the legs swing wider the faster it goes, the jaw snaps while it
// bites, it falls on its side when it dies and kicks back when a weapon hits it.
#include <gtest/gtest.h>

#include <cmath>

#include "creatures/CreaturePose.h"
#include "platform/animation/Animation.h"
#include "platform/engine.h"
#include "platform/kit/HittableCreature.h"
#include "platform/log.h"

using eng::Vec3;

namespace {

// A creature with a body, a head with its jaw, and one leg, its clips named the way the art names
// them.
struct Posed {
  eng::Engine engine;
  eng::GameObject* body = nullptr;
  eng::GameObject* model = nullptr;
  eng::GameObject* torso = nullptr;
  eng::GameObject* jaw = nullptr;
  eng::GameObject* leg = nullptr;
  eng::GameObject* tail = nullptr;
  eng::Animation* clips = nullptr;
  CreaturePose* pose = nullptr;

  Posed() {
    eng::Debug::clear();
    engine.Build([&](eng::Engine& e) {
      body = e.CreateObject("Dino");
      clips = body->AddComponent<eng::Animation>();
      for (const char* clip : {"idle_01", "walk_01", "run_01", "shoot_01", "die_01"}) clips->addClip(clip, 1.0f);
      model = e.CreateObject("Model", body);
      pose = body->AddComponent<CreaturePose>();
      pose->clips = clips;
      pose->model = model;
      pose->runSpeed = 6.0f;
      pose->strideLength = 2.0f;
      torso = part(e, CreaturePose::Role::Torso, -1, Vec3(0.0f, 1.0f, 0.0f));
      part(e, CreaturePose::Role::Head, 0, Vec3(0.0f, 0.5f, 1.0f));
      jaw = part(e, CreaturePose::Role::Jaw, 1, Vec3(0.0f, -0.1f, 0.0f), Vec3(0.0f, 0.0f, 0.3f));
      leg = part(e, CreaturePose::Role::Leg, 0, Vec3(0.3f, 0.0f, 0.0f), Vec3(0.0f, -0.5f, 0.0f));
      tail = part(e, CreaturePose::Role::Tail, 0, Vec3(0.0f, 0.0f, -0.8f), Vec3(0.0f, 0.5f, 0.0f));
      // Bent down and back, as a tail hangs.
      pose->parts.back().bend = glm::angleAxis(glm::radians(-100.0f), Vec3(1.0f, 0.0f, 0.0f));
    });
    engine.Frame();
  }

  eng::GameObject* part(eng::Engine& e, CreaturePose::Role role, int parent, Vec3 joint, Vec3 centre = Vec3(0.0f)) {
    eng::GameObject* o = e.CreateObject("Part", model);
    CreaturePose::Part p;
    p.object = o;
    p.role = role;
    p.parent = parent;
    p.joint = joint;
    p.centre = centre;
    pose->parts.push_back(p);
    return o;
  }

  // Walks the creature north at `speed` for `seconds`, frame by frame, recording the widest swing
  // of the leg from upright, in degrees.
  float walk(float speed, float seconds) {
    float widest = 0.0f;
    const float dt = 1.0f / 60.0f;  // the engine's frame time
    for (float t = 0.0f; t < seconds; t += dt) {
      body->transform().setPosition(body->transform().position() + Vec3(0.0f, 0.0f, speed * dt));
      engine.Frame();
      widest = std::max(widest, angleFromRest(*leg));
    }
    return widest;
  }

  static float angleFromRest(const eng::GameObject& o) {
    const eng::Quat q = o.transform().localRotation();
    return glm::degrees(2.0f * std::acos(std::clamp(std::abs(q.w), 0.0f, 1.0f)));
  }
};

TEST(CreaturePose, TheLegsSwingWiderTheFasterTheCreatureGoes) {
  const struct {
    float speed;
    float least, most;  // degrees of the widest swing
  } cases[] = {{0.0f, 0.0f, 0.5f}, {3.0f, 12.0f, 25.0f}, {6.0f, 30.0f, 50.0f}};  // a run adds the body's lean
  for (const auto& c : cases) {
    Posed posed;
    posed.clips->CrossFade(c.speed > 4.0f ? "run_01" : c.speed > 0.0f ? "walk_01" : "idle_01", 0.1f);
    const float widest = posed.walk(c.speed, 3.0f);
    EXPECT_GE(widest, c.least) << "at " << c.speed << " m/s";
    EXPECT_LE(widest, c.most) << "at " << c.speed << " m/s";
    EXPECT_NEAR(posed.pose->groundSpeed(), c.speed, 0.2f);
  }
}

TEST(CreaturePose, TheLegHangsFromItsHipWhileItSwings) {
  Posed posed;
  posed.walk(6.0f, 1.3f);
  // The leg's middle stays half a metre from the hip, whatever its swing (the hip bobs a little).
  const Vec3 hip(0.3f, 1.0f, 0.0f);
  EXPECT_NEAR(glm::distance(posed.leg->transform().localPosition(), hip), 0.5f, 0.08f);
  EXPECT_LT(posed.leg->transform().localPosition().y, 0.7f);
  EXPECT_GT(Posed::angleFromRest(*posed.leg), 1.0f);
}

TEST(CreaturePose, TheTailSwaysFromSideToSideWithTheStride) {
  Posed posed;
  float left = 0.0f, right = 0.0f;
  const float dt = 1.0f / 60.0f;
  for (int frame = 0; frame < 120; ++frame) {
    posed.body->transform().setPosition(posed.body->transform().position() + Vec3(0.0f, 0.0f, 4.0f * dt));
    posed.engine.Frame();
    const float x = posed.tail->transform().localPosition().x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_LT(left, -0.05f);
  EXPECT_GT(right, 0.05f);
  // It stays behind the body, hanging back rather than twisting in place.
  EXPECT_LT(posed.tail->transform().localPosition().z, -1.0f);
}

TEST(CreaturePose, TheJawSnapsOpenAndShutThroughABite) {
  Posed posed;
  posed.clips->Play("shoot_01");
  float widest = 0.0f;
  for (int frame = 0; frame < 15; ++frame) {
    posed.engine.Frame();
    widest = std::max(widest, Posed::angleFromRest(*posed.jaw));
  }
  EXPECT_GT(widest, 30.0f) << "the jaw opens wide early in the bite";
  for (int frame = 15; frame < 40; ++frame) posed.engine.Frame();
  EXPECT_LT(Posed::angleFromRest(*posed.jaw), 1.0f) << "and is shut again by the half of it";
}

TEST(CreaturePose, ADyingCreatureFallsOnItsSideAndStaysDown) {
  Posed posed;
  posed.clips->CrossFade("die_01", 0.1f);
  posed.engine.RunSeconds(0.1);
  EXPECT_GT(Posed::angleFromRest(*posed.model), 1.0f) << "the fall begins at once";
  posed.engine.RunSeconds(1.0);
  EXPECT_NEAR(Posed::angleFromRest(*posed.model), 90.0f, 1.0f);
  // The body lies sideways: its up now points along the ground.
  EXPECT_LT(std::abs(posed.model->transform().up().y), 0.05f);
  // The die clip plays out and ends; the creature stays down all the same.
  posed.engine.RunSeconds(2.0);
  EXPECT_FALSE(posed.clips->IsPlaying("die_01"));
  EXPECT_NEAR(Posed::angleFromRest(*posed.model), 90.0f, 1.0f);
  EXPECT_FLOAT_EQ(posed.pose->fallen(), 1.0f);
}

TEST(CreaturePose, AWeaponHitKicksTheBodyBackForAMoment) {
  Posed posed;
  posed.engine.RunSeconds(0.5);
  const eng::Quat rest = posed.torso->transform().localRotation();
  EXPECT_TRUE(eng::kit::HittableCreature::NotifyWeaponHit(posed.body));
  posed.engine.Frame();
  const float kick = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(rest, posed.torso->transform().localRotation())), 0.0f, 1.0f)));
  EXPECT_GT(kick, 10.0f);
  EXPECT_GT(posed.pose->flinchLeft(), 0.5f);
  posed.engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(posed.pose->flinchLeft(), 0.0f);
  const float after = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(rest, posed.torso->transform().localRotation())), 0.0f, 1.0f)));
  EXPECT_LT(after, 1.0f);
}

TEST(CreaturePose, AMissingModelOrClipPlayerIsReportedAndPosesNothing) {
  eng::Debug::clear();
  eng::Engine engine;
  engine.Build([](eng::Engine& e) {
    auto* pose = e.CreateObject("Stray")->AddComponent<CreaturePose>();
    pose->parts.push_back({});  // a part without an object
  });
  engine.RunSeconds(0.2);
  EXPECT_TRUE(eng::Debug::contains("CreaturePose on Stray: no model to pose", true));
  EXPECT_TRUE(eng::Debug::contains("CreaturePose on Stray: no clip player, the creature keeps still", true));
}

}  // namespace
