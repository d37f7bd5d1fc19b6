// The showroom turntable: turns the shown vehicle a fixed angle every frame.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

class rotateCar : public eng::Component {
  ENG_COMPONENT(rotateCar)
 public:
  float sensitivity = 0.0f;  // degrees per frame, not per second
  eng::Vec3 mouseReference{0.0f};
  eng::Vec3 mouseOffset{0.0f};
  eng::Vec3 rotation{0.0f};

  void Start() override;
  void Update() override;
};
