// Removes its object one second of game time after it was made.
#pragma once

#include "platform/component.h"

class SelfDestroy : public eng::Component {
  ENG_COMPONENT(SelfDestroy)

 public:
  void Start() override;
};
