// Stacks the shown children of a widget with a gap, every frame, so a child that hides itself (a
// service the channel does not offer) leaves no hole: left to right (a row), top to bottom (a
// column, centred), or in a grid of `columns` cells a row, centred on the widget.
#pragma once

#include "platform/component.h"

namespace eng {

class LayoutRow : public Component {
  ENG_COMPONENT(LayoutRow)
 public:
  float gap = 12.0f;  // canvas units
  bool vertical = false;
  int columns = 0;  // above zero: a grid

  void Awake() override { arrange(); }
  void LateUpdate() override { arrange(); }
  void arrange();

 private:
  void arrangeGrid();
};

}  // namespace eng
