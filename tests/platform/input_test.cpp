// Injected input: a tap lasts exactly one frame, held keys stay held, typed text lasts one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

// Checks in which frame an injected key, mouse or touch event reads as down, held or up. Tests
// with an Engine put events into engine.input() and let a watcher component note what the Input
// facade says in each Update; the others use a bare InputState and call endFrame themselves to
// move on. Either way, events injected before a frame are seen by that frame, and its end clears
// what lasts one frame while held buttons, axes and the pointer stay.
class KeyWatcher : public Component {
  ENG_COMPONENT(KeyWatcher)
 public:
  struct Seen {
    bool held, down, up;
    std::string typed;
  };
  // One entry per Update, so the index is the number of frames run since the watcher was made,
  // counted from 0.
  std::vector<Seen> frames;
  void Update() override {
    frames.push_back({Input::GetKey("delete"), Input::GetKeyDown("delete"), Input::GetKeyUp("delete"), Input::inputString()});
  }
};

}  // namespace

TEST(InputTest, ATapIsDownAndHeldForExactlyOneFrame) {
  Engine engine;
  auto* w = engine.CreateObject("watcher")->AddComponent<KeyWatcher>();
  engine.input().tapKey("delete");
  engine.input().typeText("ab");
  engine.RunFrames(3);
  // An assertion that stops the test, since the lines below would otherwise index past the end.
  ASSERT_EQ(w->frames.size(), 3u);
  EXPECT_TRUE(w->frames[0].held);
  EXPECT_TRUE(w->frames[0].down);
  EXPECT_EQ(w->frames[0].typed, "ab");
  EXPECT_FALSE(w->frames[1].held);
  EXPECT_FALSE(w->frames[1].down);
  // A tap puts its release off to the next frame: down and held in frame 0, up in frame 1, nothing
  // in frame 2.
  EXPECT_TRUE(w->frames[1].up) << "released the frame after";
  EXPECT_EQ(w->frames[1].typed, "");
  EXPECT_FALSE(w->frames[2].held || w->frames[2].down || w->frames[2].up);
}

TEST(InputTest, AHeldKeyIsDownOnceAndHeldUntilReleased) {
  Engine engine;
  auto* w = engine.CreateObject("watcher")->AddComponent<KeyWatcher>();
  engine.input().pressKey("delete");
  engine.RunFrames(3);
  // The release comes before the fourth frame, so frames 0 to 2 read held, frame 3 reads up, and
  // frame 4 reads nothing.
  engine.input().releaseKey("delete");
  engine.RunFrames(2);
  ASSERT_EQ(w->frames.size(), 5u);
  EXPECT_TRUE(w->frames[0].down);
  EXPECT_TRUE(w->frames[1].held && !w->frames[1].down);
  EXPECT_TRUE(w->frames[2].held);
  EXPECT_TRUE(!w->frames[3].held && w->frames[3].up);
  EXPECT_FALSE(w->frames[4].up);
}

TEST(InputTest, AMouseTapEndsAfterOneFrameWhileAxesAndPointerStay) {
  InputState input;
  input.tapMouse(0);
  input.setAxis("Horizontal", -1.0f);
  input.setMousePosition({320, 180});
  EXPECT_TRUE(input.mouseButtonDown(0));
  EXPECT_FALSE(input.mouseButton(1));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f);
  // An axis nobody has set reads 0.
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
  // Steps to the next frame by hand, as there is no engine here to do it.
  input.endFrame();
  EXPECT_FALSE(input.mouseButton(0));
  EXPECT_TRUE(input.mouseButtonUp(0));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f) << "axes stay until changed";
  EXPECT_EQ(input.mousePosition(), Vec2(320, 180));
}

TEST(InputTest, APressAndReleaseBeforeOneFrameStillReadsDownAndUpInIt) {
  Engine engine;
  auto* w = engine.CreateObject("watcher")->AddComponent<KeyWatcher>();
  engine.input().pressKey("delete");
  engine.input().releaseKey("delete");
  engine.RunFrames(2);
  ASSERT_EQ(w->frames.size(), 2u);
  // Unlike a tap, a separate press and release both fall in this frame. The key is no longer held,
  // so code that looks only at held would miss the click.
  EXPECT_TRUE(w->frames[0].down && w->frames[0].up && !w->frames[0].held);
  EXPECT_FALSE(w->frames[1].down || w->frames[1].up || w->frames[1].held) << "counted in one frame only";
}

TEST(InputTest, TheTriggerReadsAQuickClickAndAHeldButtonButNotAnOldRelease) {
  InputState input;
  input.pressMouse(0);
  input.releaseMouse(0);
  // Pressed means held now or gone down in this frame, so it catches a click that is already over,
  // and stops doing so after endFrame.
  EXPECT_TRUE(input.mouseButtonPressed(0)) << "pressed and released before the frame";
  input.endFrame();
  EXPECT_FALSE(input.mouseButtonPressed(0));
  input.pressMouse(0);
  input.endFrame();
  EXPECT_TRUE(input.mouseButtonPressed(0)) << "held";
}

TEST(InputTest, FingersKeepTheirIdsPhasesAndTravelFrameByFrame) {
  InputState input;
  EXPECT_FALSE(input.touchSeen());
  input.beginTouch(0, {100, 100});
  input.beginTouch(1, {900, 300});
  // The tap has already ended but keeps its place in the list until endFrame, otherwise no frame
  // would ever see it.
  input.tapTouch(2, {50, 50});  // down and up before the frame
  ASSERT_EQ(input.touches().size(), 3u);
  EXPECT_TRUE(input.touchSeen());
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
  EXPECT_TRUE(input.touch(2)->beganThisFrame);
  EXPECT_EQ(input.touch(2)->phase, TouchPhase::Ended) << "a quick tap still shows once";
  input.endFrame();
  ASSERT_EQ(input.touches().size(), 2u) << "the ended finger leaves after its frame";
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.touch(0)->beganThisFrame);

  // Moves within a frame add up: from (900, 300) to (930, 280) is (30, -20), not just the last
  // step of (10, -10). The start position does not move.
  input.moveTouch(1, {920, 290});
  input.moveTouch(1, {930, 280});
  input.moveTouch(7, {0, 0});  // never went down: ignored
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(1)->deltaPosition, Vec2(30, -20));
  EXPECT_EQ(input.touch(1)->startPosition, Vec2(900, 300));
  EXPECT_EQ(input.touch(7), nullptr);
  input.endTouch(0, {100, 100});
  input.endFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  // The list closes up when a finger leaves, so finger 1 now sits at index 0. Look fingers up by
  // id, not by index.
  EXPECT_EQ(input.touches()[0].fingerId, 1);
  // The travel belongs to one frame and is back at zero after endFrame, even though the finger is
  // still down.
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(0.0f));
  EXPECT_TRUE(input.touchSeen()) << "the screen has been touched, for good";
}

namespace {

struct SeenTouches {
  int count;
  Touch first;
};

class TouchWatcher : public Component {
  ENG_COMPONENT(TouchWatcher)
 public:
  // Has to be set before the first frame, because Update uses it without a check.
  std::vector<SeenTouches>* out = nullptr;
  // GetTouch(0) is asked for even when there are no touches, which relies on the facade returning
  // a default touch.
  void Update() override { out->push_back({Input::touchCount(), Input::GetTouch(0)}); }
};

}  // namespace

TEST(InputTest, TheFacadeListsTheFramesTouches) {
  Engine engine;
  std::vector<SeenTouches> seen;
  engine.CreateObject("watcher")->AddComponent<TouchWatcher>()->out = &seen;
  engine.input().tapTouch(3, {10, 20});
  engine.RunFrames(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].count, 1);
  EXPECT_EQ(seen[0].first.fingerId, 3);
  EXPECT_EQ(seen[0].first.position, Vec2(10, 20));
  EXPECT_EQ(seen[1].count, 0);
  // A default touch has the same id as a real finger 0, so only touchCount tells whether a touch
  // exists.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "outside the list: a default touch";
}
