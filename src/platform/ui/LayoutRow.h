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
  int columns = 0;       // above zero: a grid
  float padding = 0.0f;  // a column: room above the first child and below the last
  bool fit = false;      // a column: its height follows its shown children (a card that closes a gap)

  void Awake() override { arrange(); }
  void LateUpdate() override { arrange(); }
  void arrange();

 private:
  void arrangeGrid();
};

}  // namespace eng
