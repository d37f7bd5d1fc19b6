// Wheel colliders: suspension holds a car up, motor torque drives it, brakes stop it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/WheelCollider.h"

using namespace eng;
using namespace physics_test;

namespace {

// Builds a car from one rigid box with four wheel colliders as children, then checks it parked,
// driven, braked and steered, and a wheel with no body at all. buildCar returns the body and
// wheels as raw pointers into the engine's scene. The tests first run frames so that the car
// settles on its springs, then set torques or steering, which stay in force until changed, and run
// on. Each frame lasts 0.02 s, so 50 frames are one second.
struct Car {
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
  void setTorques(float motor, float brake) {
    for (WheelCollider* w : wheels) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
    }
  }
};

// A 1000 kg car, 2 x 0.6 x 4 m, on four wheels of radius 0.4 at its corners, over a long floor.
Car buildCar(Engine& engine) {
  Car car;
  engine.Build([&](Engine& e) {
    floorSlab(e, 0.0f, 400.0f);
    car.body = dynamicBox(e, "Car", Vec3(0, 1.0f, 0), Vec3(2, 0.6f, 4), 1000.0f);
    // The body is 0.6 tall, so this puts the centre of mass at its underside, which makes the car
    // harder to tip over.
    car.body->setCenterOfMass(Vec3(0, -0.3f, 0));
    for (float x : {-0.9f, 0.9f})
      for (float z : {-1.5f, 1.5f}) {
        GameObject* w = e.CreateObject("Wheel");
        // With false the wheel does not keep its world position; the local position set next is
        // what places it at its corner.
        w->SetParent(car.body->gameObject(), false);
        w->transform().setLocalPosition(Vec3(x, -0.3f, z));
        WheelCollider* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.4f;
        wheel->suspensionDistance = 0.3f;
        car.wheels.push_back(wheel);
      }
  });
  return car;
}

}  // namespace

TEST(Wheels, TheSuspensionHoldsAParkedCarOffTheGround) {
  Engine engine(oneStepPerFrame());
  Car car = buildCar(engine);
  engine.RunFrames(150);
  for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
  float y = car.body->transform().position().y;
  EXPECT_GT(y, 0.6f);  // the body's underside stays above the floor
  // Below the starting height of 1.0, so the car has sunk onto its springs.
  EXPECT_LT(y, 1.0f);
  EXPECT_NEAR(car.body->velocity().y, 0.0f, 0.05f);
  Vec3 at;
  Quat turned;
  car.wheels[0]->GetWorldPose(at, turned);
  EXPECT_NEAR(at.y, 0.4f, 0.02f);  // the wheel rests one radius above the ground
}

TEST(Wheels, MotorTorqueDrivesTheCarForwardAndBrakesStopIt) {
  Engine engine(oneStepPerFrame());
  Car car = buildCar(engine);
  engine.RunFrames(100);
  car.setTorques(600.0f, 0.0f);
  engine.RunFrames(150);  // 3 s
  Vec3 p = car.body->transform().position();
  float speed = car.body->velocity().z;
  EXPECT_GT(p.z, 5.0f);
  EXPECT_GT(speed, 3.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.1f);
  EXPECT_GT(car.wheels[0]->rpm(), 0.0f);

  car.setTorques(0.0f, 3000.0f);
  engine.RunFrames(200);
  EXPECT_NEAR(car.body->velocity().z, 0.0f, 0.05f);
  float stopped = car.body->transform().position().z;
  // The brakes are still on, so one more second must not let the car creep.
  engine.RunFrames(50);
  EXPECT_NEAR(car.body->transform().position().z, stopped, 0.02f);
}

TEST(Wheels, SteeringTurnsTheCar) {
  Engine engine(oneStepPerFrame());
  Car car = buildCar(engine);
  engine.RunFrames(100);
  car.setTorques(600.0f, 0.0f);
  // Only the two wheels at local z = 1.5, the front pair, are turned; the rear pair keeps the car
  // pushing forward.
  for (WheelCollider* w : car.wheels)
    if (w->transform().localPosition().z > 0) w->steerAngle = 20.0f;
  engine.RunFrames(150);
  EXPECT_GT(car.body->transform().position().x, 0.5f);  // steered right
}

TEST(Wheels, AWheelWithoutACarSaysSoOnceAndIdles) {
  Engine engine(oneStepPerFrame());
  // The log outlives a single test, so it is emptied before the message is counted.
  Debug::clear();
  WheelCollider* wheel = nullptr;
  engine.Build([&](Engine& e) { wheel = e.CreateObject("LooseWheel")->AddComponent<WheelCollider>(); });
  // Several frames run, so a warning given on each of them would be counted five times instead of
  // once.
  engine.RunFrames(5);
  EXPECT_EQ(Debug::count("WheelCollider on 'LooseWheel' has no Rigidbody on itself or a parent; the wheel does nothing"), 1);
  EXPECT_FALSE(wheel->isGrounded());
}
