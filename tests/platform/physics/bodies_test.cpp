// Rigid bodies: gravity, constraint bits, kinematic pushing, centre of mass and repeatable steps.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"

using namespace eng;
using namespace physics_test;

// Builds small scenes, runs them for a fixed number of frames and compares poses and speeds with
// values worked out by hand. One frame is one step of 0.02 s, so 50 frames make a second of
// motion. Objects are made inside Build, which hands out raw pointers that the test then uses to
// push bodies and read them back. Gravity is switched off where the effect of a single push is
// measured.
TEST(Bodies, ABoxFallsAndComesToRestOnTheFloor) {
  Engine engine(oneStepPerFrame());
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) {
    floorSlab(e);
    crate = dynamicBox(e, "Crate", Vec3(0, 3, 0), Vec3(1));
  });
  EXPECT_FALSE(crate->IsSleeping());
  // 20 steps are 0.4 s. At about 9.8 m/s² the crate drops some 0.8 m, to about 2.2, and reaches
  // about 3.9 m/s, well past both limits.
  engine.RunFrames(20);
  EXPECT_LT(crate->transform().position().y, 2.5f);
  EXPECT_LT(crate->velocity().y, -1.0f);
  engine.RunFrames(200);
  // The floor's top is at y = 0 and the crate is 1 high, so its centre rests at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate->velocity().y, 0.0f, 0.05f);
  // At rest it falls asleep; a push wakes it.
  EXPECT_TRUE(crate->IsSleeping());
  Bounds b = crate->gameObject()->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.min().y, 0.0f, 0.03f);
  crate->AddForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
  EXPECT_FALSE(crate->IsSleeping());
}

TEST(Bodies, ABoxRestsOnAnEndlessPlaneWithoutDrifting) {
  Engine engine(oneStepPerFrame());
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) {
    e.CreateObject("Ground")->AddComponent<PlaneCollider>();
    crate = dynamicBox(e, "Crate", Vec3(0, 1, 0), Vec3(1));
  });
  // Six seconds, long enough for a slow sideways creep to add up to more than the 0.01 allowed
  // below.
  engine.RunFrames(300);
  Vec3 p = crate->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
}

TEST(Bodies, ConstraintSet118LetsACarMoveAlongZOnly) {
  Engine engine(oneStepPerFrame());
  Rigidbody* car = nullptr;
  engine.Build([&](Engine& e) { car = dynamicBox(e, "TrafficCar", Vec3(1, 2, 3), Vec3(2, 1, 4), 1000.0f); });
  car->setConstraints(118);
  car->setUseGravity(false);
  // A force lasts for one step, so it is given again before each frame. 5000 on 1000 kg is 5 m/s²,
  // which over one second moves the car about 2.5 m: z goes from 3 to about 5.5.
  for (int i = 0; i < 50; ++i) {
    car->AddForce(Vec3(5000, 5000, 5000));
    car->AddTorque(Vec3(3000, 3000, 3000));
    engine.Frame();
  }
  Vec3 p = car->transform().position();
  // Compared exactly, because a held axis must not move at all; pushing the car back after each
  // step could leave a small rounding error.
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.0f);
  EXPECT_GT(p.z, 5.0f);
  EXPECT_EQ(car->transform().rotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(car->velocity().x, 0.0f);

  // A hit by the player clears the lock: the same pushes now move and turn it every way.
  car->setConstraints(0);
  // The same second of pushing now also carries x from 1 to about 3.5 and y from 2 to about 4.5.
  for (int i = 0; i < 50; ++i) {
    car->AddForce(Vec3(5000, 5000, 5000));
    car->AddTorque(Vec3(3000, 3000, 3000));
    engine.Frame();
  }
  p = car->transform().position();
  EXPECT_GT(p.x, 3.0f);
  EXPECT_GT(p.y, 4.0f);
  EXPECT_NE(car->transform().rotation(), Quat(1, 0, 0, 0));
}

TEST(Bodies, ForceModesScaleByMassAsNamed) {
  struct Case {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one push of 10 on a 5 kg body and one step
  };
  // The rows come to 0.04, 0.2, 2 and 10 m/s. Force and Impulse divide by the 5 kg; Force and
  // Acceleration are multiplied by the step of 0.02 s.
  const Case cases[] = {
      {"a force acts over one step", ForceMode::Force, 10.0f / 5.0f * 0.02f},
      {"an acceleration ignores mass", ForceMode::Acceleration, 10.0f * 0.02f},
      {"an impulse changes momentum at once", ForceMode::Impulse, 10.0f / 5.0f},
      {"a velocity change ignores mass", ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row, so that no speed is carried over from the previous push.
    Engine engine(oneStepPerFrame());
    Rigidbody* rb = nullptr;
    engine.Build([&](Engine& e) { rb = dynamicBox(e, "Ball", Vec3(0), Vec3(1), 5.0f); });
    rb->setUseGravity(false);
    rb->AddForce(Vec3(0, 0, 10), c.mode);
    engine.Frame();
    EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-4);
  }
}

TEST(Bodies, AKinematicBodyMovedByCodePushesADynamicOne) {
  Engine engine(oneStepPerFrame());
  Rigidbody* pusher = nullptr;
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) {
    floorSlab(e);
    pusher = dynamicBox(e, "Bulldozer", Vec3(-3, 1, 0), Vec3(1, 2, 2));
    // Made like the crate, then switched to kinematic: from here neither gravity nor the crate's
    // weight moves it, only code does.
    pusher->setIsKinematic(true);
    crate = dynamicBox(e, "Crate", Vec3(0, 0.5f, 0), Vec3(1));
  });
  engine.RunFrames(10);
  for (int i = 0; i < 100; ++i) {
    // 0.05 m a step is 2.5 m/s, and 100 steps cover 5 m, from -3 to 2. The front face starts at
    // -2.5 and the crate's back at -0.5, so they meet after about 40 steps.
    pusher->transform().Translate(Vec3(0.05f, 0, 0), Space::World);
    engine.Frame();
  }
  // The bulldozer went where code put it, and the crate went ahead of it.
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4);
  EXPECT_NEAR(pusher->transform().position().y, 1.0f, 1e-4);
  EXPECT_GT(crate->transform().position().x, 2.4f);
  RaycastHit hit;
  // Looks straight down at the pusher's final place, to show that its collider followed the
  // transform.
  ASSERT_TRUE(Physics::Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Bulldozer");
}

TEST(Bodies, MovePositionTakesAKinematicBodyThereInTheNextStep) {
  Engine engine(oneStepPerFrame());
  Rigidbody* lift = nullptr;
  engine.Build([&](Engine& e) {
    lift = dynamicBox(e, "Lift", Vec3(0), Vec3(1));
    lift->setIsKinematic(true);
  });
  // Only sets a target. The transform keeps its old pose until the next step, which the check
  // right after this relies on.
  lift->MovePosition(Vec3(0, 2, 0));
  EXPECT_EQ(lift->transform().position().y, 0.0f);
  engine.Frame();
  EXPECT_FLOAT_EQ(lift->transform().position().y, 2.0f);
  EXPECT_NEAR(lift->velocity().y, 100.0f, 0.01f);  // 2 m in one 0.02 s step
}

TEST(Bodies, TheCentreOfMassIsWhereItIsPut) {
  Engine engine(oneStepPerFrame());
  Rigidbody* car = nullptr;
  engine.Build([&](Engine& e) {
    car = dynamicBox(e, "Car", Vec3(0, 5, 0), Vec3(2, 1, 4), 800.0f);
    car->setUseGravity(false);
  });
  EXPECT_EQ(car->centerOfMass(), Vec3(0));
  car->setCenterOfMass(Vec3(0, -0.4f, 0.5f));
  EXPECT_EQ(car->centerOfMass(), Vec3(0, -0.4f, 0.5f));
  // The centre is given relative to the object, and the world value adds its position: 5 - 0.4 =
  // 4.6. The car is not rotated, so the axes agree.
  EXPECT_NEAR(car->worldCenterOfMass().y, 4.6f, 1e-5);
  EXPECT_NEAR(car->worldCenterOfMass().z, 0.5f, 1e-5);
  // Moving the centre of mass does not move the car.
  engine.RunFrames(5);
  EXPECT_NEAR(car->transform().position().y, 5.0f, 1e-5);
  // A push at the centre of mass does not turn it; the same push at the object's origin does.
  car->AddForceAtPosition(Vec3(0, 0, 8000), car->worldCenterOfMass(), ForceMode::Impulse);
  // Impulses change the velocities at once, so no frame is needed between a push and its check.
  EXPECT_NEAR(glm::length(car->angularVelocity()), 0.0f, 1e-5);
  // The origin lies 0.5 behind the centre of mass along z, so an upward push of 8000 there gives a
  // turning impulse of 4000 about x.
  car->AddForceAtPosition(Vec3(0, 8000, 0), car->transform().position(), ForceMode::Impulse);
  EXPECT_GT(glm::length(car->angularVelocity()), 0.1f);
}

// A highway car is pushed at its first frame and its centre of mass is set in the same frame.
TEST(Bodies, APushGivenBeforeTheCentreOfMassMovesStillActsInThatStep) {
  struct Case {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after a push of 10 on a 5 kg body, the centre moved, one step
  };
  const Case cases[] = {
      {"a force is kept", ForceMode::Force, 10.0f / 5.0f * 0.02f},
      {"an acceleration is kept", ForceMode::Acceleration, 10.0f * 0.02f},
      {"an impulse is kept", ForceMode::Impulse, 10.0f / 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(oneStepPerFrame());
    Rigidbody* rb = nullptr;
    engine.Build([&](Engine& e) { rb = dynamicBox(e, "Car", Vec3(0), Vec3(2, 1, 4), 5.0f); });
    rb->setUseGravity(false);
    rb->AddForce(Vec3(0, 0, 10), c.mode);
    // The order matters: AddForce comes first, and what it stored or changed has to survive the
    // new centre of mass until the step runs. Swapping the two lines would leave that untested.
    rb->setCenterOfMass(Vec3(0, -0.4f, 0));
    engine.Frame();
    EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-4);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5);  // pushed through its centre, it does not turn
  }
}

TEST(Bodies, ATurnGivenBeforeTheMassChangesStillActsInThatStep) {
  Engine engine(oneStepPerFrame());
  Rigidbody* rb = nullptr;
  engine.Build([&](Engine& e) { rb = dynamicBox(e, "Top", Vec3(0), Vec3(1), 2.0f); });
  rb->setUseGravity(false);
  rb->AddTorque(Vec3(0, 5, 0));
  rb->setMass(3.0f);
  engine.Frame();
  // A solid 1 m cube of 3 kg has an inertia of 3 / 6 = 0.5, so 5 * 0.02 / 0.5 gives about 0.2
  // rad/s, twice the limit. A lost torque would give 0.
  EXPECT_GT(rb->angularVelocity().y, 0.1f);
}

TEST(Bodies, TheSameSceneRunTwiceEndsBitForBitTheSame) {
  // The engine lives and dies inside the lambda, so the second run starts from a new world.
  auto run = [] {
    Engine engine(oneStepPerFrame());
    std::vector<Rigidbody*> bodies;
    engine.Build([&](Engine& e) {
      floorSlab(e);
      for (int i = 0; i < 12; ++i) {
        // Bodies start 1.1 apart in height and slightly off each other sideways, so they land on
        // one another and topple. Many contacts make a change in solving order show up.
        Vec3 at(0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 4));
        if (i % 2) bodies.push_back(dynamicBox(e, "Crate", at, Vec3(1)));
        else bodies.push_back(ball(e, "Ball", at, 0.5f));
      }
    });
    engine.RunFrames(150);
    std::vector<std::uint32_t> bits;
    for (Rigidbody* rb : bodies) {
      Vec3 p = rb->transform().position();
      Quat q = rb->transform().rotation();
      // Bit patterns allow no tolerance and even tell 0 from -0, which comparing floats would not.
      for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) bits.push_back(std::bit_cast<std::uint32_t>(f));
    }
    return bits;
  };
  std::vector<std::uint32_t> first = run();
  EXPECT_EQ(first, run());
}

TEST(Bodies, ABodyOfADeactivatedObjectLeavesTheWorldAtOnce) {
  Engine engine(oneStepPerFrame());
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) { crate = dynamicBox(e, "Crate", Vec3(0, 0, 5), Vec3(1)); });
  crate->setUseGravity(false);
  crate->setVelocity(Vec3(0, 0, 1));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  // No frame runs between this call and the ray, so removal can't wait for the next step.
  // Activating and destroying below are checked in the same way.
  crate->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  engine.RunFrames(5);
  crate->gameObject()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  EXPECT_NEAR(crate->velocity().z, 1.0f, 1e-5);  // it keeps its speed across the break
  engine.Destroy(crate->gameObject());
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  // Steps the world once the body is gone, so that anything still referring to it would come to
  // light. The crate pointer must not be used any more.
  engine.RunFrames(2);
}

TEST(Bodies, IgnoredLayerPairsPassThroughEachOther) {
  constexpr int kGhost = 12, kFloor = 13;
  Engine engine(oneStepPerFrame());
  Rigidbody* ghost = nullptr;
  Rigidbody* crate = nullptr;
  engine.Build([&](Engine& e) {
    floorSlab(e)->setLayer(kFloor);
    ghost = dynamicBox(e, "Ghost", Vec3(-2, 1, 0), Vec3(1));
    ghost->gameObject()->setLayer(kGhost);
    crate = dynamicBox(e, "Crate", Vec3(2, 1, 0), Vec3(1));
  });
  engine.RunFrames(60);  // both rest on the floor first
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.03f);
  Physics::IgnoreLayerCollision(kGhost, kFloor);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kFloor, kGhost));
  // A body resting on the floor may be asleep and would then hang in place although the floor no
  // longer holds it.
  ghost->WakeUp();
  engine.RunFrames(60);
  // 60 steps are 1.2 s, in which a free fall covers about 7 m.
  EXPECT_LT(ghost->transform().position().y, -3.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  // Meeting again: a new ghost dropped on the floor lands on it.
  Physics::IgnoreLayerCollision(kGhost, kFloor, false);
  Rigidbody* second = nullptr;
  engine.Build([&](Engine& e) {
    second = dynamicBox(e, "Ghost2", Vec3(0, 1, 0), Vec3(1));
    second->gameObject()->setLayer(kGhost);
  });
  engine.RunFrames(60);
  EXPECT_NEAR(second->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST(Bodies, ALoadedLevelReplacesTheOldLevelsColliders) {
  Engine engine(oneStepPerFrame());
  engine.scenes().addScene("Jungle", [](Engine& e) {
    floorSlab(e);
    dynamicBox(e, "JungleCrate", Vec3(0, 2, 0), Vec3(1));
  });
  engine.scenes().addScene("Jungle1", [](Engine& e) {
    floorSlab(e, -5.0f);
    dynamicBox(e, "NightCrate", Vec3(0, 2, 0), Vec3(1));
  });
  // Starts the scene added first, so the order of the addScene calls above matters.
  engine.StartFirstScene();
  engine.RunFrames(100);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name(), "JungleCrate");
  engine.scenes().LoadScene("Jungle1");
  engine.RunFrames(150);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.gameObject()->name(), "NightCrate");
  // The new floor's top at -5 plus the 1 m crate gives -4. An old floor left at 0 would have held
  // its top at 1.
  EXPECT_NEAR(hit.point.y, -4.0f, 0.05f);  // it fell through where the old floor was
}
