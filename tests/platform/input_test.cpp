// Injected input: a tap lasts exactly one frame, held keys stay held, typed text lasts one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

class KeyWatcher : public Component {
  ENG_COMPONENT(KeyWatcher)
 public:
  struct Seen {
    bool held, down, up;
    std::string typed;
  };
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
  ASSERT_EQ(w->frames.size(), 3u);
  EXPECT_TRUE(w->frames[0].held);
  EXPECT_TRUE(w->frames[0].down);
  EXPECT_EQ(w->frames[0].typed, "ab");
  EXPECT_FALSE(w->frames[1].held);
  EXPECT_FALSE(w->frames[1].down);
  EXPECT_TRUE(w->frames[1].up) << "released the frame after";
  EXPECT_EQ(w->frames[1].typed, "");
  EXPECT_FALSE(w->frames[2].held || w->frames[2].down || w->frames[2].up);
}

TEST(InputTest, AHeldKeyIsDownOnceAndHeldUntilReleased) {
  Engine engine;
  auto* w = engine.CreateObject("watcher")->AddComponent<KeyWatcher>();
  engine.input().pressKey("delete");
  engine.RunFrames(3);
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
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.0f);
  input.endFrame();
  EXPECT_FALSE(input.mouseButton(0));
  EXPECT_TRUE(input.mouseButtonUp(0));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1.0f) << "axes stay until changed";
  EXPECT_EQ(input.mousePosition(), Vec2(320, 180));
}
