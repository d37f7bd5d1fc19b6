// Screen size reads and writes on the running engine.
#include "platform/render/Screen.h"

#include <algorithm>

namespace eng {

// The static calls look up the current engine's ScreenState each time, so size and mode belong to
// one engine and nothing is kept here.
ScreenState& Screen::of(Engine& engine) { return engine.module<ScreenState>(); }

int Screen::width() { return of(Engine::current()).width; }
int Screen::height() { return of(Engine::current()).height; }
bool Screen::fullScreen() { return of(Engine::current()).fullScreen; }
void Screen::setFullScreen(bool fullScreen) { of(Engine::current()).fullScreen = fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  ScreenState& s = of(Engine::current());
  // SetResolution(0, 720, true) stores 1 x 720.
  s.width = std::max(width, 1);
  s.height = std::max(height, 1);
  s.fullScreen = fullScreen;
}

}  // namespace eng
