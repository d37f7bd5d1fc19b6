// Highway traffic: the pool's layout and recycling with seeded draws, and one car's driving,
// braking, hit, recovery, hazard lights and overlaps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "vehicle/TrafficPooling.h"
#include "vehicle_fixture.h"

using namespace eng;

namespace {

// Builds a small highway and lets the tests drive it in two ways. The constructor makes the
// player, the pool, its car templates and its lane markers, then lays the traffic out at once, so
// the cars exist before a frame has run. The pool tests then run whole frames and measure where
// the cars stand relative to the player. The car tests run one frame for the controller's set-up
// and then call its handlers directly, so that a single step can be checked on its own.
struct Highway {
  Engine engine;
  TrafficPooling* pool = nullptr;
  GameObject* player = nullptr;

  // A distance of 1000 is well beyond the 499 that a recycled car may reach, so a car is not sent
  // on for being too far ahead unless a test passes a smaller value. The fixed seed makes the
  // draws repeat from run to run.
  explicit Highway(int cars = 3, std::vector<float> lanes = {-3.0f, 3.0f}, float distance = 1000.0f,
                   TrafficPooling::DayType day = TrafficPooling::DayType::day, vehicletest::TrafficCarOptions options = {},
                   std::uint32_t seed = 12345)
      : engine(EngineOptions{.dataDir = {}, .seed = seed}) {
    // The log outlives a single highway, so it is cleared before building; otherwise a test that
    // looks for a line could find one left by an earlier test.
    Debug::clear();
    engine.Build([&](Engine& e) {
      player = e.CreateObject("Player Car");
      player->setTag("Player");
      // The player stands at z 100, not at the origin, so a place measured from the world's zero
      // differs from one measured from the player.
      player->transform().setPosition(Vec3(0.0f, 0.5f, 100.0f));
      GameObject* holder = e.CreateObject("Traffic");
      pool = holder->AddComponent<TrafficPooling>();
      pool->_dayType = day;
      pool->distance = distance;
      // Each template carries its index in its name, which is how the layout test can tell that
      // entry i came from template i.
      for (int i = 0; i < cars; ++i) pool->trafficCars.push_back(vehicletest::trafficTemplate("Car " + std::to_string(i), options));
      // Only x differs between markers. An empty list leaves the pool with no spawn lines, which
      // is the case the no-lanes test needs.
      for (float x : lanes) {
        GameObject* lane = e.CreateObject("Lane");
        lane->transform().setPosition(Vec3(x, 0.0f, 0.0f));
        pool->trafficCarsSpawnLines.emplace_back(lane);
      }
    });
    // The player must be known before the layout, because the cars are placed ahead of its z.
    pool->player = player;
    pool->Initializing();
  }
  // The index is not checked: it must be below the pool's size, and after a layout without lanes
  // there is no valid index.
  GameObject* car(std::size_t i) { return pool->pooledObjects[i].get(); }
  TrafficCarController* controller(std::size_t i) { return car(i)->GetComponent<TrafficCarController>(); }
  float playerZ() { return player->transform().position().z; }
};

// Exact comparison is enough, since 3 is exactly representable as a float and the lane's x is
// expected to arrive unchanged. It fits only the default lanes at -3 and 3.
bool onALane(float x) { return x == -3.0f || x == 3.0f; }

TEST(TrafficPool, ThreeTemplatesOnTwoLanesStartAheadAndLaneLocked) {
  Highway road;
  ASSERT_EQ(road.pool->pooledObjects.size(), 3u);
  // The count and the lane list are static, shared by every pool in the process, so these checks
  // read what this highway's layout wrote there.
  EXPECT_EQ(TrafficPooling::poolableCount.get(), 3);
  ASSERT_NE(TrafficPooling::poss.get(), nullptr);
  EXPECT_EQ(*TrafficPooling::poss.get(), (std::vector<float>{-3.0f, 3.0f}));
  for (std::size_t i = 0; i < 3; ++i) {
    Vec3 p = road.car(i)->transform().position();
    EXPECT_TRUE(onALane(p.x)) << i;
    EXPECT_GE(p.z - road.playerZ(), 75.0f) << i;
    // The first layout is held to 349 ahead, closer than the 499 allowed when a car is recycled
    // later.
    EXPECT_LE(p.z - road.playerZ(), 349.0f) << i;
    // The template stands at (3, 0.6, 9). The layout replaces its x and z, but its y has to
    // survive.
    EXPECT_FLOAT_EQ(p.y, 0.6f) << "the template's own height";
    EXPECT_EQ(road.car(i)->GetComponent<Rigidbody>()->constraints(), 118);
    EXPECT_EQ(road.car(i)->parent(), road.pool->gameObject());
    EXPECT_EQ(road.car(i)->name(), "Car " + std::to_string(i)) << "entry i holds the copy of template i";
  }
}

TEST(TrafficPool, TheSameSeedLaysTheTrafficOutTheSameWay) {
  // Each call builds and destroys a whole highway, so nothing but the seed differs between runs.
  // The positions are compared exactly, with no tolerance.
  auto layout = [](std::uint32_t seed) {
    Highway road(4, {-3.0f, 3.0f}, 1000.0f, TrafficPooling::DayType::day, {}, seed);
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < 4; ++i) out.push_back(road.car(i)->transform().position());
    return out;
  };
  EXPECT_EQ(layout(7), layout(7));
  EXPECT_NE(layout(7), layout(8));
}

TEST(TrafficPool, ACarMoreThanTwentyBehindIsSentAheadAtTheNextFrame) {
  struct Case {
    float behind;
    bool moved;
  };
  for (Case c : {Case{21.0f, true}, Case{20.0f, false}, Case{0.0f, false}}) {
    // A kinematic body is not moved by forces during the frame, so the car stays exactly where the
    // test puts it and the 20 metre edge can be checked without drift.
    Highway road(1, {-3.0f, 3.0f}, 1000.0f, TrafficPooling::DayType::day, {.kinematic = true});
    GameObject* car = road.car(0);
    // With the player at z 100, 21 behind is z 79 and gets moved, while 20 behind is z 80 and
    // stays: the limit itself does not count as too far.
    car->transform().setPosition(Vec3(3.0f, 0.6f, road.playerZ() - c.behind));
    // The rotation and the constraints are spoilt on purpose, so that the checks below can only
    // pass if recycling restores both.
    car->transform().setRotation(eulerToQuat(Vec3(0.0f, 40.0f, 10.0f)));
    car->GetComponent<Rigidbody>()->setConstraints(0);
    road.engine.Frame();
    const float ahead = car->transform().position().z - road.playerZ();
    if (c.moved) {
      EXPECT_GE(ahead, 75.0f) << c.behind;
      EXPECT_LE(ahead, 499.0f) << c.behind;
      EXPECT_TRUE(onALane(car->transform().position().x));
      // The dot product of two unit quaternions is 1 when they are the same, so this compares the
      // car's rotation with no rotation at all.
      EXPECT_NEAR(glm::dot(car->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f, 1e-5f) << "upright again";
      EXPECT_EQ(car->GetComponent<Rigidbody>()->constraints(), 118);
    } else {
      EXPECT_FLOAT_EQ(ahead, -c.behind) << c.behind;
    }
  }
}

// Every car, every frame: a place 75 to 499 ahead is always more than 10 away, so each car is sent
// somewhere new at each frame (the seeded draws never land a car on its own place again).
TEST(TrafficPool, WithTheDefaultDistanceEveryCarJumpsEveryFrame) {
  constexpr std::size_t kCars = 5;
  Highway road(kCars, {-3.0f, 3.0f}, 10.0f, TrafficPooling::DayType::day, {.kinematic = true});
  std::vector<Vec3> before;
  for (std::size_t i = 0; i < kCars; ++i) before.push_back(road.car(i)->transform().position());
  for (int frame = 0; frame < 12; ++frame) {
    road.engine.Frame();
    for (std::size_t i = 0; i < kCars; ++i) {
      const Vec3 after = road.car(i)->transform().position();
      EXPECT_NE(after, before[i]) << "car " << i << " frame " << frame;
      EXPECT_GE(after.z - road.playerZ(), 75.0f) << "car " << i << " frame " << frame;
      EXPECT_LE(after.z - road.playerZ(), 499.0f) << "car " << i << " frame " << frame;
      EXPECT_TRUE(onALane(after.x)) << "car " << i << " frame " << frame;
      // Each frame is compared with the one before it, not with the first layout, so a car that
      // jumped once and then stood still would fail.
      before[i] = after;
    }
  }
}

TEST(TrafficPool, NothingHappensBeforeTheLayout) {
  Engine engine;
  TrafficPooling* pool = nullptr;
  // The static count says 5 while this pool's own list is empty. A frame that trusted the count
  // alone would index past the end of the list.
  TrafficPooling::poolableCount = 5;  // left over from an earlier highway
  engine.Build([&](Engine& e) { pool = e.CreateObject("Traffic")->AddComponent<TrafficPooling>(); });
  engine.RunFrames(3);
  EXPECT_TRUE(pool->pooledObjects.empty());
}

TEST(TrafficPool, NoLaneMarkersMeansNoTrafficAndALogLine) {
  Highway road(2, {});
  EXPECT_TRUE(road.pool->pooledObjects.empty());
  EXPECT_TRUE(Debug::contains("TrafficPooling: no lane markers, no traffic", true));
  // The frames after the refused layout must also get through with an empty list; reaching the end
  // of the test is the check.
  road.engine.RunFrames(2);
}

TEST(TrafficCar, BrakesAtTheLimitAndAcceleratesJustBelowIt) {
  struct Case {
    float shownSpeed;
    float motor, brake;
  };
  // The limit is inclusive: 50 against a limit of 50 already brakes with 100 and no motor, while
  // 49.9 still drives with 0.15 and no brake.
  for (Case c : {Case{50.0f, 0.0f, 100.0f}, Case{49.9f, 0.15f, 0.0f}, Case{60.0f, 0.0f, 100.0f}}) {
    Highway road(1);
    road.engine.Frame();  // the car's set-up
    TrafficCarController* car = road.controller(0);
    // The limit is pinned after the set-up frame, because RandomizeSpeed can give the car another
    // one.
    car->maximumSpeed = 50.0f;
    // The controller's speed is three times the body's velocity, so 49.9 needs about 16.63 along
    // z.
    car->gameObject()->GetComponent<Rigidbody>()->setVelocity(Vec3(0.0f, 0.0f, c.shownSpeed / 3.0f));
    // Calling the step directly leaves no physics step between setting the velocity and reading
    // it, so nothing can change it in between.
    car->FixedUpdate();
    EXPECT_NEAR(car->speed, c.shownSpeed, 1e-3f);
    for (const auto& wheel : car->wc) {
      EXPECT_FLOAT_EQ(wheel->motorTorque, c.motor) << c.shownSpeed;
      EXPECT_FLOAT_EQ(wheel->brakeTorque, c.brake) << c.shownSpeed;
    }
  }
}

TEST(TrafficCar, AnythingTenMetresAheadMakesItBrakeEvenWhenSlow) {
  // The helper's default mask is 0, which matches no layer, so in the other tests nothing counts
  // as an obstacle. Here the Default layer is switched on for the wall.
  Highway road(1, {-3.0f, 3.0f}, 1000.0f, TrafficPooling::DayType::day, {.obstacleMask = maskOf({"Default"})});
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  GameObject* wall = road.engine.CreateObject("Wall");
  wall->AddComponent<BoxCollider>()->size = Vec3(4.0f, 4.0f, 1.0f);
  // The wall is 1 deep, so with its centre 6 ahead its near face is 5.5 from the car's position.
  // At 12 the face is at 11.5, past the 10 metre reach.
  wall->transform().setPosition(car->transform().position() + Vec3(0.0f, 0.0f, 6.0f));
  // The wall was moved outside a frame, so its new place has to be handed to physics before the
  // car's step looks for it. The same holds after the second move.
  Physics::SyncTransforms();
  // At standstill the speed limit cannot be what makes the car brake, which leaves the wall as the
  // cause.
  car->gameObject()->GetComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
  car->FixedUpdate();
  for (const auto& wheel : car->wc) EXPECT_FLOAT_EQ(wheel->brakeTorque, 100.0f);
  wall->transform().setPosition(car->transform().position() + Vec3(0.0f, 0.0f, 12.0f));
  Physics::SyncTransforms();
  car->FixedUpdate();
  for (const auto& wheel : car->wc) EXPECT_FLOAT_EQ(wheel->motorTorque, 0.15f) << "past 10 m the road is clear";
}

TEST(TrafficCar, SetUpTakesItsHeightLimitCentreOfMassAndLights) {
  Highway road(1);
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  EXPECT_EQ(car->player.get(), road.player);
  EXPECT_EQ(car->wc.size(), 4u);
  // The height remembered at set-up is the one the pool left on the car, 0.6 from the template.
  // Recovery after a hit puts the car back to it.
  EXPECT_FLOAT_EQ(car->defY, 0.6f);
  EXPECT_FLOAT_EQ(car->defMaximumSpeed, 50.0f);
  // The centre of mass comes from the local position of the CoM child, 0.3 below the car's origin.
  EXPECT_EQ(car->gameObject()->GetComponent<Rigidbody>()->centerOfMass(), Vec3(0.0f, -0.3f, 0.0f));
  EXPECT_EQ(car->brakeLights.size(), 1u);
  EXPECT_EQ(car->signalLights.size(), 1u);
  EXPECT_TRUE(car->IsInvoking("RandomizeSpeed"));
  road.engine.RunSeconds(5.5 / 1.0);
  // The redrawn limit stays within 10 of the starting 50.
  EXPECT_GE(car->maximumSpeed, 40.0f);
  EXPECT_LE(car->maximumSpeed, 60.0f);
}

TEST(TrafficCar, NightTurnsTheBrakeLightsOnWithTheirTrailsAndDayHidesTheTrails) {
  Highway night(1, {-3.0f, 3.0f}, 1000.0f, TrafficPooling::DayType::night);
  night.engine.Frame();
  Light* brake = night.controller(0)->brakeLights[0].get();
  EXPECT_TRUE(night.controller(0)->nightMode);
  // The lamp is built with intensity 1, so 0.35 can only come from the night set-up.
  EXPECT_FLOAT_EQ(brake->intensity, 0.35f);
  EXPECT_TRUE(brake->enabled());
  EXPECT_TRUE(brake->gameObject()->GetComponent<TrailRenderer>()->enabled());

  // The night checks are all done before this second highway is built, since building it writes
  // the pool's static values again.
  Highway day(1);
  day.engine.Frame();
  Light* dayBrake = day.controller(0)->brakeLights[0].get();
  EXPECT_FALSE(dayBrake->gameObject()->GetComponent<TrailRenderer>()->enabled());
  EXPECT_FLOAT_EQ(dayBrake->intensity, 1.0f) << "the lamp itself stays as built";
}

TEST(TrafficCar, APlayerHitStopsItUntilItIsWellAheadAgain) {
  Highway road(1);
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  // The handler is called with a hand-made collision in which only the object is filled in, so no
  // real contact is needed. The wall goes first, while the car can still be seen to drive on.
  Collision other;
  other.gameObject = road.engine.CreateObject("Wall");
  car->OnCollisionEnter(other);
  EXPECT_TRUE(car->canControl) << "only the player's vehicle counts";

  Collision hit;
  hit.gameObject = road.player;
  car->OnCollisionEnter(hit);
  EXPECT_FALSE(car->canControl);
  EXPECT_TRUE(car->crashed);
  // The lane lock of 118 is dropped to 0, which frees the body to be thrown about by the hit.
  EXPECT_EQ(car->gameObject()->GetComponent<Rigidbody>()->constraints(), 0);
  for (const auto& wheel : car->wc) EXPECT_FLOAT_EQ(wheel->brakeTorque, 100.0f);

  // Tumbled over, 21 metres ahead of the player.
  car->transform().setPosition(Vec3(3.0f, 2.0f, road.playerZ() + 21.0f));
  car->transform().setRotation(eulerToQuat(Vec3(80.0f, 0.0f, 30.0f)));
  // One step is enough to recover at 21 ahead. The height goes from 2 back to the remembered 0.6
  // and the tilt is removed, but the constraints are left at 0.
  car->FixedUpdate();
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(car->crashed);
  EXPECT_FLOAT_EQ(car->transform().position().y, 0.6f);
  EXPECT_NEAR(glm::dot(car->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f, 1e-5f);
  EXPECT_EQ(car->gameObject()->GetComponent<Rigidbody>()->constraints(), 0) << "the lane lock waits for the pool";
}

TEST(TrafficCar, AHitCarTwentyAheadStaysStopped) {
  Highway road(1);
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  Collision hit;
  hit.gameObject = road.player;
  car->OnCollisionEnter(hit);
  // Exactly 20 ahead is z 120 against the player's 100. Both are exact as floats, so this tests
  // the edge itself: more than 20 is needed to recover.
  car->transform().setPosition(Vec3(3.0f, 2.0f, road.playerZ() + 20.0f));
  car->FixedUpdate();
  EXPECT_FALSE(car->canControl);
  for (const auto& wheel : car->wc) EXPECT_FLOAT_EQ(wheel->brakeTorque, 100.0f) << "brakes held while stopped";
}

TEST(TrafficCar, HazardLightsBlinkOncePerSecondAfterAHit) {
  Highway road(1);
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  Light* hazard = car->signalLights[0].get();
  // The light is lit by hand first, because the template builds it dark and going dark would
  // otherwise not show.
  hazard->intensity = 2.0f;
  // No frame runs between the steps, so the frame time that the fade depends on is set by hand.
  road.engine.time().deltaTime = 0.02f;
  car->FixedUpdate();
  EXPECT_FLOAT_EQ(hazard->intensity, 0.0f) << "dark at once while driving";

  Collision hit;
  hit.gameObject = road.player;
  car->OnCollisionEnter(hit);
  // At 5 ahead the car is short of the 20 it must pass to recover, so it stays crashed and the
  // lights go on blinking.
  car->transform().setPosition(Vec3(3.0f, 0.6f, road.playerZ() + 5.0f));  // still beside the player
  struct Step {
    double time;
    float from, to;
  };
  // Factor 0.02 x 10 = 0.2 toward 3 in the first half second, toward 0 in the second.
  for (Step s : {Step{10.2, 0.0f, 0.6f}, Step{10.4, 0.6f, 1.08f}, Step{10.6, 1.08f, 0.864f}, Step{11.1, 0.864f, 1.2912f}}) {
    // The clock is set, not run, to pick the half second: 10.2 and 10.4 brighten, 10.6 fades, and
    // 11.1 brightens again. The second step gives 0.6 + (3 - 0.6) x 0.2 = 1.08.
    road.engine.time().time = s.time;
    hazard->intensity = s.from;
    car->FixedUpdate();
    EXPECT_NEAR(hazard->intensity, s.to, 1e-4f) << "t = " << s.time;
  }
}

TEST(TrafficCar, TouchingAnotherTrafficCarSendsItFurtherAhead) {
  Highway road(2, {-3.0f, 3.0f}, 1000.0f, TrafficPooling::DayType::day, {.kinematic = true});
  road.engine.Frame();
  TrafficCarController* car = road.controller(0);
  const float z = car->transform().position().z;
  // The other car's collider is passed in directly, so the two need not overlap in the scene.
  car->OnTriggerStay(road.car(1)->GetComponent<BoxCollider>());
  const float jump = car->transform().position().z - z;
  // The jump is measured from the car's own place, not from the player, and starts at 50 where the
  // pool's recycling starts at 75.
  EXPECT_GE(jump, 50.0f);
  EXPECT_LE(jump, 499.0f);
  EXPECT_TRUE(onALane(car->transform().position().x));

  GameObject* kerb = road.engine.CreateObject("Kerb");
  auto* kerbShape = kerb->AddComponent<BoxCollider>();
  const float before = car->transform().position().z;
  car->OnTriggerStay(kerbShape);
  EXPECT_FLOAT_EQ(car->transform().position().z, before) << "only other traffic cars push it on";
}

}  // namespace
