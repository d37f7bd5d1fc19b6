// The horn button of the driving HUD.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class ButtonSiren : public eng::Component {
  ENG_COMPONENT(ButtonSiren)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::GameObject> playerCar;

  // Asks the vehicle's own components to sound the horn.
  void Horn();
};
