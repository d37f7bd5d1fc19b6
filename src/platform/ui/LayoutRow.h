// Stacks the shown children of a widget left to right with a gap, every frame, so a child that
// hides itself (a service the channel does not offer) leaves no hole.
#pragma once

#include "platform/component.h"

namespace eng {

class LayoutRow : public Component {
  ENG_COMPONENT(LayoutRow)
 public:
  float gap = 12.0f;  // canvas units

  void Awake() override { arrange(); }
  void LateUpdate() override { arrange(); }
  void arrange();
};

}  // namespace eng
