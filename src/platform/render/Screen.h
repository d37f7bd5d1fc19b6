// The size of the game's screen in pixels. A phone reports its own; headless runs and tests use the
// 1280 x 720 default or set one.
#pragma once

#include "platform/engine.h"

namespace eng {

struct ScreenState : EngineModule {
  explicit ScreenState(Engine&) {}
  int width = 1280;
  int height = 720;
  bool fullScreen = true;
};

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  static void setFullScreen(bool fullScreen);
  // Sizes below one pixel are taken as one, so views never divide by zero.
  static void SetResolution(int width, int height, bool fullScreen);
  static ScreenState& of(Engine& engine);
};

}  // namespace eng
