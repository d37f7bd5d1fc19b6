// Marks the root of a group of widgets; canvases with a higher sort order draw on top. A canvas
// with a reference resolution is laid out in reference units and scaled to the real screen (see
// WidgetPlacement.h); one without is laid out in pixels.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{0.0f};  // units of the design; zero: pixels
};

}  // namespace eng
