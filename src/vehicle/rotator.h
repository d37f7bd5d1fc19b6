// A spinning prop: turns in world space at a steady rate.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

class rotator : public eng::Component {
  ENG_COMPONENT(rotator)
 public:
  float speed = 0.0f;
  eng::Vec3 direction{0.0f};  // Euler degrees per second, scaled by speed

  void Update() override;
};
