// Draws the pointer picture the game chose (PointerPicture) at the mouse pointer, in place of the
// platform's arrow, and gives the arrow back when the game clears it.
#pragma once

#include "platform/engine.h"
#include "platform/transform.h"

namespace eng::window {

class PointerPainter {
 public:
  // Inside an immediate-mode frame, after everything else is painted.
  void paint(Engine& engine, Vec2 pointer);

 private:
  bool arrowHidden_ = false;
};

}  // namespace eng::window
