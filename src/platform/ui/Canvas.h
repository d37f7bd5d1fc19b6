// Marks the root of a group of widgets; canvases with a higher sort order draw on top.
#pragma once

#include "platform/component.h"

namespace eng {

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
};

}  // namespace eng
