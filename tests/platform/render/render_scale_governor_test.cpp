// The render scale kept where the frame rate holds: lowered by slow runs of frames, never below
// its floor, raised again only after a while of quick frames, deaf to one slow frame and to pauses.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/RenderScaleGovernor.h"

namespace {

using eng::RenderScaleGovernor;

float play(RenderScaleGovernor& governor, float seconds, int frames) {
  float cap = governor.cap();
  for (int i = 0; i < frames; ++i) cap = governor.frame(seconds);
  return cap;
}

struct SteadyCase {
  const char* what;
  float frameSeconds;
  float expectedCap;
};

class SteadyFrames : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrames, SettleWhereTheFrameRateHolds) {
  RenderScaleGovernor governor;
  EXPECT_FLOAT_EQ(play(governor, GetParam().frameSeconds, 600), GetParam().expectedCap) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SteadyFrames,
    ::testing::Values(SteadyCase{"60 a second keeps every pixel", 1.0f / 60.0f, 1.0f},
                      SteadyCase{"33 a second keeps a little above the target", 1.0f / 33.0f, 1.0f},
                      SteadyCase{"31 a second is too close to it", 1.0f / 31.0f, 0.5f},
                      SteadyCase{"20 a second goes down to the floor and no further", 1.0f / 20.0f, 0.5f},
                      SteadyCase{"5 a second stops at the floor too", 0.2f, 0.5f}));

TEST(RenderScaleGovernor, ASlowRunLowersByAtLeastAStepAndByTheFrameTimesShare) {
  RenderScaleGovernor governor;
  // Twice the target's time: the pixels' share that fits is a half, the scale the root of that.
  const float cap = play(governor, 2.0f / 30.0f, 20);
  EXPECT_NEAR(cap, 0.7071f, 1e-3f);
  // Just over the target: a step.
  RenderScaleGovernor near;
  EXPECT_NEAR(play(near, 1.02f / 30.0f, 20), 0.9f, 1e-5f);
  EXPECT_EQ(near.changes(), 1);
}

TEST(RenderScaleGovernor, OneSlowFrameInARunChangesNothing) {
  RenderScaleGovernor governor;
  for (int run = 0; run < 10; ++run) {
    play(governor, 1.0f / 60.0f, 19);
    governor.frame(0.3f);
  }
  EXPECT_FLOAT_EQ(governor.cap(), 1.0f);
  EXPECT_EQ(governor.changes(), 0);
}

TEST(RenderScaleGovernor, PausesAndNonsenseAreNotFrameTimes) {
  RenderScaleGovernor governor;
  for (float gap : {0.5f, 3.0f, 0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    play(governor, gap, 100);
  EXPECT_FLOAT_EQ(governor.cap(), 1.0f);
}

TEST(RenderScaleGovernor, QuickFramesRaiseTheScaleOnlyAfterTheHold) {
  RenderScaleGovernor governor;
  play(governor, 2.0f / 30.0f, 20);
  const float lowered = governor.cap();
  ASSERT_LT(lowered, 1.0f);
  // Quick frames: held for the first four seconds, then a step up.
  int frames = 0;
  while (governor.cap() == lowered && frames < 1000) {
    governor.frame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_GE(frames, 4 * 60);
  EXPECT_LE(frames, 4 * 60 + 20);
  EXPECT_NEAR(governor.cap(), lowered + 0.05f, 1e-5f);
  // From there a step with each run, back to every pixel and no further.
  EXPECT_NEAR(play(governor, 1.0f / 60.0f, 20), lowered + 0.10f, 1e-5f);
  EXPECT_FLOAT_EQ(play(governor, 1.0f / 60.0f, 2000), 1.0f);
}

TEST(RenderScaleGovernor, FramesJustWithinTheTargetNeitherRaiseNorLower) {
  RenderScaleGovernor governor;
  play(governor, 2.0f / 30.0f, 20);
  const float lowered = governor.cap();
  // 40 a second: within the target, not well within it.
  EXPECT_FLOAT_EQ(play(governor, 1.0f / 40.0f, 2000), lowered);
}

}  // namespace
