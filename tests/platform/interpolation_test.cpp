// Blends never overshoot, and angles turn the shorter way round.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/interpolation.h"

using namespace eng;

// Holds the blending helpers to worked numbers at their edges: factors outside 0 to 1, equal ends,
// angles that cross north, and steps longer than the way left. The tests call free functions and
// share no state, so their order does not matter.
TEST(InterpolationTest, FactorsAreClampedToZeroAndOne) {
  struct Row {
    float t;
    float expected;
  };
  // A quarter of the way is 10 + 0.25 * 20 = 15. NaN counts as factor 0 and gives the start.
  for (Row r : {Row{-1.0f, 10.0f}, Row{0.0f, 10.0f}, Row{0.25f, 15.0f}, Row{1.0f, 30.0f}, Row{2.0f, 30.0f},
                Row{std::numeric_limits<float>::quiet_NaN(), 10.0f}})
    EXPECT_FLOAT_EQ(lerp(10.0f, 30.0f, r.t), r.expected) << r.t;
  EXPECT_EQ(lerp(Vec3(0), Vec3(2, 4, 6), 5.0f), Vec3(2, 4, 6));
  EXPECT_FLOAT_EQ(inverseLerp(10.0f, 30.0f, 40.0f), 1.0f);
  EXPECT_FLOAT_EQ(inverseLerp(10.0f, 30.0f, 15.0f), 0.25f);
  // Equal ends would mean 0 / 0; the answer is 0 instead of NaN.
  EXPECT_FLOAT_EQ(inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(InterpolationTest, AnglesBlendTheShorterWayRound) {
  struct Row {
    float from, to, t, expected;
  };
  // The result is not wrapped into one turn: 350 to 10 is a turn of +20, so halfway is 360, not 0.
  // Likewise 0 to 270 ends at -90, and 750 loses two full turns to become 30.
  const Row rows[] = {
      {350.0f, 10.0f, 0.5f, 360.0f},  // through north, not back round through south
      {10.0f, 350.0f, 0.5f, 0.0f},
      {0.0f, 90.0f, 0.5f, 45.0f},
      {0.0f, 270.0f, 1.0f, -90.0f},
      {0.0f, 720.0f + 30.0f, 1.0f, 30.0f},
      {0.0f, 90.0f, 3.0f, 90.0f},
  };
  for (const Row& r : rows) EXPECT_NEAR(lerpAngle(r.from, r.to, r.t), r.expected, 1e-4f) << r.from << " to " << r.to;
  // A half turn is equally long both ways and is given as +180 whichever sign goes in.
  EXPECT_FLOAT_EQ(deltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(deltaAngle(0.0f, -180.0f), 180.0f);
  EXPECT_FLOAT_EQ(deltaAngle(90.0f, -90.0f), 180.0f);
  EXPECT_FLOAT_EQ(deltaAngle(10.0f, -10.0f), -20.0f);
}

TEST(InterpolationTest, StepsTowardsATargetNeverPassIt) {
  EXPECT_FLOAT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(moveTowards(Vec3(0), Vec3(0, 0, 10), 4.0f), Vec3(0, 0, 4));
  EXPECT_EQ(moveTowards(Vec3(0), Vec3(0, 0, 1), 4.0f), Vec3(0, 0, 1));
  // Start and target are the same, so there is no direction to divide out; the point must come
  // back unchanged.
  EXPECT_EQ(moveTowards(Vec3(1), Vec3(1), 0.0f), Vec3(1));
}

TEST(InterpolationTest, RotationsBlendTheShorterWayAndStopAtTheEnds) {
  Quat north = eulerToQuat({0, 0, 0});
  Quat east = eulerToQuat({0, 90, 0});
  Vec3 halfway = slerp(north, east, 0.5f) * Vec3(0, 0, 1);
  EXPECT_NEAR(halfway.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(halfway.z, std::sqrt(0.5f), 1e-4f);
  // A quaternion and its negative are the same rotation. Blended without a sign change, this would
  // turn 135 degrees the other way and give x = -0.7071.
  Vec3 viaNegated = slerp(north, -east, 0.5f) * Vec3(0, 0, 1);
  EXPECT_NEAR(viaNegated.x, std::sqrt(0.5f), 1e-4f) << "the same turn written the other way";
  Vec3 past = slerp(north, east, 4.0f) * Vec3(0, 0, 1);
  EXPECT_NEAR(past.x, 1.0f, 1e-4f);
  Vec3 before = slerp(north, east, -2.0f) * Vec3(0, 0, 1);
  EXPECT_NEAR(before.z, 1.0f, 1e-4f) << "a factor below 0 stays at the start";
}
