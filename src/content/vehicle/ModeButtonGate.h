// A mode button of the menu is pressed through its widget, while the mode lock switches its box
// collider: this keeps the widget pressable exactly while the collider is on.
#pragma once

#include "platform/component.h"

class ModeButtonGate : public eng::Component {
  ENG_COMPONENT(ModeButtonGate)
 public:
  void Update() override;
};
