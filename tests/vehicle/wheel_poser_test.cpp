// The car models' wheels follow the wheel colliders: spin, steering and the spring's drop reach
// the wheel nodes of the shown model, the body's other nodes stay at rest, and a wheel the model
// lacks is named once and skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "vehicle/WheelPoser.h"

using namespace eng;

namespace {

// Checks that wheel colliders drive the right nodes of a car model. The car holds the model and
// two colliders side by side, and the poser on the model pairs node names with colliders. After
// some frames the tests compare each node's matrix, carried into the world, with the pose its
// collider reports. Nodes without a pair are compared with the model's rest pose instead.
struct Car {
  Engine engine;
  MeshRenderer* body = nullptr;
  WheelCollider* frontLeft = nullptr;
  WheelCollider* rearRight = nullptr;
  WheelPoser* poser = nullptr;
  // Another name for the left node lets a test ask for one the model does not have, while the rear
  // pair stays valid.
  explicit Car(const char* leftNode = "wheel_fl") {
    engine.Build([&](Engine& e) {
      GameObject* car = e.CreateObject("Car");
      car->transform().setLocalPosition(Vec3(3.0f, 0.0f, -2.0f));
      // The car is shifted and turned, and the model sits 0.25 higher inside it, so a pose left in
      // the wrong space would not match.
      car->transform().setLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
      GameObject* look = e.CreateObject("Model", car);
      look->transform().setLocalPosition(Vec3(0.0f, 0.25f, 0.0f));
      body = look->AddComponent<MeshRenderer>();
      body->setModel(assetPath("models/car_travis.glb"));
      frontLeft = e.CreateObject("Front Wheel", car)->AddComponent<WheelCollider>();
      frontLeft->transform().setLocalPosition(Vec3(-0.85f, 0.7f, 1.47f));
      // Only the front wheel steers; the rear one serves as the comparison.
      frontLeft->steerAngle = 25.0f;
      rearRight = e.CreateObject("Rear Wheel", car)->AddComponent<WheelCollider>();
      rearRight->transform().setLocalPosition(Vec3(0.85f, 0.7f, -1.47f));
      poser = look->AddComponent<WheelPoser>();
      poser->body = body;
      // The front right and rear left wheels are left unpaired, and the rest pose test relies on
      // that.
      poser->wheels = {{leftNode, frontLeft}, {"wheel_rr", rearRight}};
    });
  }
  int node(const char* name) const { return body->model()->findNode(name); }
  // The view's matrix is relative to the model, so it is multiplied by the model object's own
  // transform to reach the world. The name must exist, as the index is not checked here.
  Mat4 shown(const char* name) const { return body->transform().localToWorld() * body->view.nodeMatrix(node(name)); }
};

// The expected matrix holds only a turn and a place, so a node that picked up a scale would not
// match.
Mat4 poseOf(const WheelCollider& wheel) {
  Vec3 at(0.0f);
  Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
  wheel.GetWorldPose(at, turn);
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(turn);
}

void expectNear(const Mat4& a, const Mat4& b, const char* what) {
  // glm matrices are indexed by column first, then row, and the failure message prints them in
  // that order.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

}  // namespace

TEST(WheelPoser, EachWheelNodeShowsItsColliderPoseInTheWorld) {
  Car car;
  ASSERT_TRUE(car.body->model());
  car.engine.RunFrames(3);
  // The pose holds one matrix for each node of the model, not just for the driven wheels.
  ASSERT_EQ(car.body->view.pose.size(), car.body->model()->nodes.size());
  expectNear(car.shown("wheel_fl"), poseOf(*car.frontLeft), "front left");
  expectNear(car.shown("wheel_rr"), poseOf(*car.rearRight), "rear right");
  // Steered 25 degrees: the front wheel's axle (its x) turns with it, the rear one's does not.
  const Vec3 carRight = car.frontLeft->transform().parent()->right();
  // Column 0 of a matrix is where its x axis points. Spinning about the axle leaves that direction
  // alone, so only steering shows in it.
  const Vec3 frontAxle = glm::normalize(Vec3(car.shown("wheel_fl")[0]));
  const Vec3 rearAxle = glm::normalize(Vec3(car.shown("wheel_rr")[0]));
  // Rounding can push the dot product slightly past 1, where acos gives NaN; the clamp prevents
  // that.
  EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(frontAxle, carRight), -1.0f, 1.0f))), 25.0f, 0.5f);
  EXPECT_NEAR(glm::dot(rearAxle, carRight), 1.0f, 1e-4f);
}

TEST(WheelPoser, TheBodyAndTheWheelsLeftOutStayAtRest) {
  Car car;
  car.engine.RunFrames(2);
  const Model& model = *car.body->model();
  std::vector<Mat4> rest;
  model.nodeMatrices(model.restPose(), rest);
  for (const char* name : {"car_travis_body", "wheel_fr", "wheel_rl"}) {
    const int n = car.node(name);
    // The index is checked before the cast below, since a negative one would turn into a huge
    // unsigned value.
    ASSERT_GE(n, 0) << name;
    expectNear(car.body->view.pose[static_cast<std::size_t>(n)], rest[static_cast<std::size_t>(n)], name);
  }
}

TEST(WheelPoser, AWheelTheModelLacksIsNamedOnceAndTheOthersStillTurn) {
  // The log is cleared before the car is built, as the test counts the line exactly. With four
  // frames run, a count of 1 means it is not repeated each frame.
  Debug::clear();
  Car car("wheel_front_left");
  car.engine.RunFrames(4);
  const std::string line = "WheelPoser: " + assetPath("models/car_travis.glb") + " has no node 'wheel_front_left'";
  EXPECT_EQ(Debug::count(line), 1);
  expectNear(car.shown("wheel_rr"), poseOf(*car.rearRight), "rear right");
}

TEST(WheelPoser, WithoutAModelItLeavesThePoseEmpty) {
  Engine engine;
  MeshRenderer* body = nullptr;
  engine.Build([&](Engine& e) {
    GameObject* look = e.CreateObject("Model");
    body = look->AddComponent<MeshRenderer>();
    auto* poser = look->AddComponent<WheelPoser>();
    poser->body = body;
    // The pair itself is complete, so the missing model is what keeps the pose empty.
    poser->wheels = {{"wheel_fl", e.CreateObject("Wheel")->AddComponent<WheelCollider>()}};
  });
  engine.RunFrames(2);
  EXPECT_TRUE(body->view.pose.empty());
}
