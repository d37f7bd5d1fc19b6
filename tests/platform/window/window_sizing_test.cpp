// The desktop window's opening size from the display's usable area and the remembered size, and
// the frame counter's figures.
#include <gtest/gtest.h>

#include "platform/window/FrameCounter.h"
#include "platform/window/WindowSizing.h"

namespace {

using eng::window::chooseWindowSize;
using eng::window::FrameCounter;
using eng::window::PixelSize;

// One row of the sizing table. Both inputs go to chooseWindowSize and the result must equal
// expected exactly; what is printed when a row fails, since the rows are otherwise known only by
// index.
struct SizeCase {
  const char* what;
  PixelSize usable;
  PixelSize remembered;
  PixelSize expected;
};

class WindowSizing : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizing, OpensAtTheUsableAreaOrTheRememberedSizeThatFits) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(chooseWindowSize(c.usable, c.remembered), c.expected) << c.what;
}

// Cutting works side by side: 1300x900 on a usable 1366x728 keeps the width 1300 and takes 728 for
// the height. A size under the minimum is dropped whole, so 200x100 opens at 1920x1050.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowSizing,
    ::testing::Values(
        SizeCase{"a small display, nothing remembered: all of its usable area", {1024, 740}, {0, 0}, {1024, 740}},
        SizeCase{"a phone-shaped display: all of it", {2532, 1170}, {0, 0}, {2532, 1170}},
        SizeCase{"a remembered size that fits is kept", {1920, 1050}, {1000, 700}, {1000, 700}},
        SizeCase{"a remembered size larger than this display is cut to it", {1024, 740}, {1600, 900}, {1024, 740}},
        SizeCase{"one side too long: only that side is cut", {1366, 728}, {1300, 900}, {1300, 728}},
        SizeCase{"a remembered size below the smallest window is not a size", {1920, 1050}, {200, 100}, {1920, 1050}},
        SizeCase{"a display smaller than the smallest window: all of it", {480, 320}, {0, 0}, {480, 320}},
        SizeCase{"no display figures, nothing remembered: the default", {0, 0}, {0, 0}, {1280, 720}},
        SizeCase{"no display figures: the remembered size", {0, -5}, {900, 600}, {900, 600}}));

TEST(FrameCounter, CountsTheFramesOfEachSecondAndTheirAverageWork) {
  FrameCounter counter;
  EXPECT_EQ(counter.framesPerSecond(), 0);
  double now = 10.0;
  // This frame opens the second and is not counted: its zero work would pull the average of the
  // next 64 frames below 4.0 ms.
  counter.frame(now, 0.0);
  // Frame times of whole binary fractions, so the seconds add up exactly.
  for (int i = 0; i < 64; ++i) counter.frame(now += 1.0 / 64.0, 0.004);
  EXPECT_EQ(counter.framesPerSecond(), 64);
  EXPECT_NEAR(counter.frameMilliseconds(), 4.0, 1e-9);
  EXPECT_EQ(counter.text(), "64 fps, 4.0 ms");
  // A slower second: its own figures, not a mix with the one before.
  for (int i = 0; i < 31; ++i) counter.frame(now += 1.0 / 32.0, 0.0125);
  EXPECT_EQ(counter.framesPerSecond(), 64) << "the second is not over yet";
  counter.frame(now += 1.0 / 32.0, 0.0125);
  EXPECT_EQ(counter.framesPerSecond(), 32);
  EXPECT_EQ(counter.text(), "32 fps, 12.5 ms");
}

TEST(FrameCounter, AClockThatGoesBackStartsTheSecondAgain) {
  FrameCounter counter;
  counter.frame(5.0, 0.0);
  // Each time is computed from i rather than summed, so the thirtieth frame lands exactly on 6.0
  // and closes the second.
  for (int i = 1; i <= 30; ++i) counter.frame(5.0 + i / 30.0, 0.001);
  ASSERT_EQ(counter.framesPerSecond(), 30);
  // Had this frame been counted, the result would be 11 frames averaging about 1.9 ms instead of
  // 10 at 2.0.
  counter.frame(1.0, 0.001);  // back in time: no figure from it
  for (int i = 1; i <= 10; ++i) counter.frame(1.0 + i / 10.0, 0.002);
  EXPECT_EQ(counter.framesPerSecond(), 10);
  EXPECT_EQ(counter.text(), "10 fps, 2.0 ms");
}

}  // namespace
