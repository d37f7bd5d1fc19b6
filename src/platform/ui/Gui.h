// The immediate-mode GUI that demo scenes draw from OnGUI: labels, boxes, buttons and sliders at
// pixel rectangles. Each call is recorded for the window front end and for tests (GuiRecorder).
#pragma once

#include <string>

#include "platform/transform.h"
#include "platform/ui/GuiRecorder.h"

namespace eng {

class Gui {
 public:
  // Tint of everything drawn after it is set; white at the start of each run.
  static Vec4 color;

  static void Label(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text);
  // True in the pass where the player pressed it.
  static bool Button(const Rect& rect, const std::string& text);
  // The value after this pass's drag, within [min, max].
  static float HorizontalSlider(const Rect& rect, float value, float min, float max);
};

}  // namespace eng
