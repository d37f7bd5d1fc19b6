// The chase camera's settings for one vehicle, copied into the camera in free-roam scenes.
#pragma once

#include "platform/component.h"

class VehicleCameraConfig : public eng::Component {
  ENG_COMPONENT(VehicleCameraConfig)
 public:
  float distance = 10.0f;  // metres behind the vehicle
  float height = 5.0f;     // metres above it
  bool reverseCam = true;  // swing to the front while reversing
};
