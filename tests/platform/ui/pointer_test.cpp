// The one pointer path without a window: a finger on a widget presses it and never reaches the
// game, a finger on nothing reaches the game as a touch, and both tell the game the screen is
// touched.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/WidgetPointer.h"

using namespace eng;

namespace {

// Builds a small screen with a button in the top right corner and a touch area in the bottom
// right, then plays fingers on it through WidgetPointer. The tests watch both ends of the path:
// the button's press count and the area's hold on one side, the engine's touch list on the other.
// The constructor runs a frame and shows the pointer a 1280 x 720 layout before the first finger
// arrives.
struct PointerScene {
  Engine engine;
  Button* button = nullptr;
  TouchArea* stick = nullptr;
  int presses = 0;

  PointerScene() {
    engine.Build([&](Engine& e) {
      GameObject* canvas = e.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* o = e.CreateObject("Pause", canvas);
      auto* rt = o->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(1.0f);
      rt->sizeDelta = Vec2(120, 56);
      o->AddComponent<Image>();
      button = o->AddComponent<Button>();
      // The listener holds a pointer to this scene, so the scene must not be copied or moved once
      // built.
      button->addListener([this] { ++presses; });
      GameObject* fire = e.CreateObject("Fire", canvas);
      auto* frt = fire->AddComponent<RectTransform>();
      frt->anchorMin = frt->anchorMax = frt->pivot = Vec2(1.0f, 0.0f);
      frt->sizeDelta = Vec2(144, 144);
      stick = fire->AddComponent<TouchArea>();
    });
    engine.Frame();
    engine.module<ui::WidgetPointer>().showLayout(1280, 720);
  }
  ui::WidgetPointer& pointer() { return engine.module<ui::WidgetPointer>(); }
  // Widgets count y from the top and the game from the bottom: {1200, 640} becomes {1200, 80}.
  static Vec2 inGame(Vec2 at) { return {at.x, 720.0f - at.y}; }
};

TEST(PointerPath, AFingerAWidgetTakesNeverReachesTheGame) {
  struct Row {
    const char* where;
    Vec2 at;  // pixels from the top-left corner
    bool widget;
  };
  const Row rows[] = {{"the pause button", {1220, 28}, true}, {"the fire control", {1200, 640}, true}, {"the open scene", {640, 360}, false}};
  for (const Row& row : rows) {
    // A new scene for each row, so that touchSeen starts out false and the press count at zero.
    PointerScene scene;
    EXPECT_FALSE(scene.engine.input().touchSeen());
    scene.pointer().fingerDown(2, row.at, PointerScene::inGame(row.at));
    EXPECT_TRUE(scene.engine.input().touchSeen()) << row.where;
    EXPECT_EQ(scene.engine.input().touches().size(), row.widget ? 0u : 1u) << row.where;
    // The finger drifts 4 pixels before it lifts; the pause button must still count one press.
    scene.pointer().fingerMoved(2, row.at + Vec2(4, 0), PointerScene::inGame(row.at + Vec2(4, 0)));
    scene.pointer().fingerUp(2, row.at + Vec2(4, 0), PointerScene::inGame(row.at + Vec2(4, 0)));
    EXPECT_EQ(scene.engine.input().touches().size(), row.widget ? 0u : 1u) << row.where << ": an ended touch stays for its frame";
    EXPECT_EQ(scene.presses, std::string(row.where) == "the pause button" ? 1 : 0) << row.where;
  }
}

TEST(PointerPath, AGameThatDoesNotListenGetsNoTouchButWidgetsStillWork) {
  PointerScene scene;
  // The last argument says whether the game listens. The middle of the screen is its own mirror
  // image, hence the equal points.
  scene.pointer().fingerDown(0, {640, 360}, {640, 360}, false);
  EXPECT_TRUE(scene.engine.input().touches().empty());
  scene.pointer().fingerDown(1, {1200, 640}, {1200, 80}, false);
  EXPECT_TRUE(scene.stick->held()) << "the fire control holds its finger";
  scene.pointer().fingerUp(1, {1200, 640}, {1200, 80});
  scene.engine.Frame();
  EXPECT_FALSE(scene.stick->held());
}

}  // namespace
