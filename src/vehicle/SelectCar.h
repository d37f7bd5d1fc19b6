// The showroom's select button: chooses the vehicle on the turntable for the next stage.
#pragma once

#include "platform/component.h"

class SelectCar : public eng::Component {
  ENG_COMPONENT(SelectCar)
  ENG_OPERATIONS
 public:
  void SelectedCar();
};
