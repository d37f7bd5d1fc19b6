// The game's geometry: y up, +z ahead, x to the right, Euler angles as (pitch, yaw, roll) degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"

using namespace eng;

namespace {

// Checks the engine's rotation and transform maths against poses worked out by hand. The first
// three tests turn bare quaternions and compare axes or angles; the others build objects in an
// Engine and read their poses after each change. In those, the steps build on one another, so a
// step added in the middle shifts the numbers after it. Vectors are compared axis by axis through
// this helper, whose message names the row or step that failed.
void expectNear(const Vec3& actual, const Vec3& expected, const char* what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

TEST(TransformTest, YawTurnsForwardTowardsTheRightAndPitchTowardsTheGround) {
  struct Row {
    const char* name;
    Vec3 euler;
    Vec3 forward;
  };
  const Row rows[] = {
      {"no turn looks along +z", {0, 0, 0}, {0, 0, 1}},
      {"yaw 90 looks along +x", {0, 90, 0}, {1, 0, 0}},
      {"yaw -90 looks along -x", {0, -90, 0}, {-1, 0, 0}},
      {"yaw 180 looks back", {0, 180, 0}, {0, 0, -1}},
      {"pitch 90 looks down", {90, 0, 0}, {0, -1, 0}},
      {"roll leaves forward alone", {0, 0, 45}, {0, 0, 1}},
  };
  // Compares the turned +z axis alone, so a wrong roll would not show here; the next test adds up
  // and right.
  for (const Row& r : rows) expectNear(eulerToQuat(r.euler) * Vec3(0, 0, 1), r.forward, r.name);
}

// Rows with two angles pin the order. For {30, 90, 0}, pitch takes +z to (0, -h, c) and yaw then
// takes that to (c, -h, 0); with yaw first it would be (1, 0, 0), which a pitch about x cannot
// change.
TEST(TransformTest, EulerAnglesApplyRollThenPitchThenYaw) {
  struct Row {
    const char* name;
    Vec3 euler;
    Vec3 forward, up, right;
  };
  const float h = 0.5f, c = std::sqrt(0.75f);  // sin and cos of 30 degrees
  const Row rows[] = {
      {"no turn", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {"yaw 90: right points back", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"roll 90: right points up", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {"pitched down 30, then turned right", {30, 90, 0}, {c, -h, 0}, {h, c, 0}, {0, 0, -1}},
      {"rolled, then pitched down 90", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
  };
  for (const Row& r : rows) {
    Quat q = eulerToQuat(r.euler);
    expectNear(q * Vec3(0, 0, 1), r.forward, r.name);
    expectNear(q * Vec3(0, 1, 0), r.up, r.name);
    expectNear(q * Vec3(1, 0, 0), r.right, r.name);
  }
}

TEST(TransformTest, EulerAnglesSurviveARoundTrip) {
  const Vec3 rows[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 359, 1}, {80, 10, 200}};
  for (const Vec3& e : rows) {
    Quat q = eulerToQuat(e);
    // The angles are turned back into a rotation before comparing, because one rotation has
    // several triples: (170, 0, 0) and (10, 180, 180) are the same pose.
    Quat back = eulerToQuat(quatToEuler(q));
    // q and -q are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    Vec3 angles = quatToEuler(q);
    // Angles must be read back in [0, 360): the pitch set as 350 may not return as -10.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(angles[i], 0.0f);
      EXPECT_LT(angles[i], 360.0f);
    }
  }
  // The wider tolerance is for an error in degrees, not in the parts of a unit vector.
  expectNear(quatToEuler(eulerToQuat({10, 20, 30})), {10, 20, 30}, "angles read back as set", 1e-3f);
}

TEST(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
  Engine engine;
  GameObject* hunter = engine.CreateObject("hunter");
  hunter->transform().setPosition({1, 0, 1});
  hunter->transform().LookAt({1, 0, 11});
  expectNear(hunter->transform().forward(), {0, 0, 1}, "straight ahead");
  // The argument is a point, not a direction: from (1, 0, 1) to (11, 0, 1) is (10, 0, 0), hence
  // +x.
  hunter->transform().LookAt({11, 0, 1});
  expectNear(hunter->transform().forward(), {1, 0, 0}, "to the right");
  expectNear(hunter->transform().up(), {0, 1, 0}, "up stays up");
  // Here the view runs along the world's up axis, which then cannot settle the roll, so only
  // forward is compared.
  hunter->transform().LookAt({1, 10, 1});
  expectNear(hunter->transform().forward(), {0, 1, 0}, "straight up");
  Quat before = hunter->transform().rotation();
  // The direction has zero length and gives no heading; the old rotation must stay, exactly.
  hunter->transform().LookAt(hunter->transform().position());
  EXPECT_EQ(hunter->transform().rotation(), before) << "looking at itself changes nothing";
}

TEST(TransformTest, ChildrenFollowTheirParentsPoseAndScale) {
  Engine engine;
  GameObject* truck = engine.CreateObject("truck");
  GameObject* gun = engine.CreateObject("gun", truck);
  gun->transform().setLocalPosition({0, 1, 2});
  truck->transform().setPosition({10, 0, 0});
  expectNear(gun->transform().position(), {10, 1, 2}, "moved with the parent");
  truck->transform().setEulerAngles({0, 90, 0});
  // Yaw 90 takes the offset (0, 1, 2) to (2, 1, 0), which is added to the truck's (10, 0, 0).
  expectNear(gun->transform().position(), {12, 1, 0}, "turned with the parent");
  expectNear(gun->transform().forward(), {1, 0, 0}, "faces where the parent faces");
  truck->transform().setLocalScale({2, 2, 2});
  // Scale acts on the offset and not on the truck's own place: (2, 1, 0) doubles to (4, 2, 0), and
  // 10 + 4 = 14.
  expectNear(gun->transform().position(), {14, 2, 0}, "scaled with the parent");
  expectNear(truck->transform().InverseTransformPoint(gun->transform().position()), {0, 1, 2}, "back to local");

  // To stay in place without its parent, the gun has to take the truck's scale of 2 into its own.
  gun->SetParent(nullptr, true);
  expectNear(gun->transform().position(), {14, 2, 0}, "unparented in place");
  expectNear(gun->transform().lossyScale(), {2, 2, 2}, "keeps its world scale");
  // With false the numbers stay and the pose moves: (14, 2, 0) is now an offset from the truck.
  gun->SetParent(truck, false);
  expectNear(gun->transform().localPosition(), {14, 2, 0}, "local values kept when asked");
}

// The world matrix is kept between reads; every way a transform can change must show in it and
// in its children's.
TEST(TransformTest, KeptWorldMatricesFollowParentMovesAndReparenting) {
  Engine engine;
  GameObject* truck = engine.CreateObject("truck");
  GameObject* turret = engine.CreateObject("turret", truck);
  GameObject* gun = engine.CreateObject("gun", turret);
  GameObject* trailer = engine.CreateObject("trailer");
  trailer->transform().setPosition({0, 0, -20});
  turret->transform().setLocalPosition({0, 2, 0});
  gun->transform().setLocalPosition({0, 0, 3});
  // Reads the local origin through the matrix, not through position(). Each call also puts a
  // matrix in place that the next change has to outdate.
  auto worldGun = [&] { return Vec3(gun->transform().localToWorld() * Vec4(0, 0, 0, 1)); };
  expectNear(worldGun(), {0, 2, 3}, "first read");
  truck->transform().setPosition({10, 0, 0});
  expectNear(worldGun(), {10, 2, 3}, "the grandparent moved");
  turret->transform().setLocalEulerAngles({0, 90, 0});
  expectNear(worldGun(), {13, 2, 0}, "the parent turned");
  truck->transform().setLocalScale({2, 2, 2});
  expectNear(worldGun(), {16, 4, 0}, "the grandparent grew");
  // The turret keeps its offset (0, 2, 0) and its yaw of 90, so the gun's (0, 0, 3) lands at (3,
  // 2, 0) from the trailer at z -20. The truck's doubling is gone.
  turret->SetParent(trailer, false);
  expectNear(worldGun(), {3, 2, -20}, "re-parented, local values kept");
  truck->transform().setPosition({50, 0, 0});
  expectNear(worldGun(), {3, 2, -20}, "the old parent no longer carries it");
  trailer->transform().setPosition({0, 0, -30});
  expectNear(worldGun(), {3, 2, -30}, "the new parent does");
  turret->SetParent(nullptr, true);
  expectNear(worldGun(), {3, 2, -30}, "unparented in place");
  expectNear(gun->transform().position(), {3, 2, -30}, "position agrees with the matrix");
  // The gun is still under the turned turret, so this world point has to be converted into a local
  // one.
  gun->transform().setPosition({1, 1, 1});
  expectNear(worldGun(), {1, 1, 1}, "its own move");
}
