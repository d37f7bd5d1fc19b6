// A menu button that hides itself when pressed.
#pragma once

#include "platform/component.h"

class ButtonSkip : public eng::Component {
  ENG_COMPONENT(ButtonSkip)
  ENG_OPERATIONS
 public:
  void OnClick();
};
