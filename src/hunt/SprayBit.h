// One bit of a hit spray: flies with its velocity under gravity, shrinks to nothing over its life
// and then removes itself.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

class SprayBit : public eng::Component {
  ENG_COMPONENT(SprayBit)
 public:
  eng::Vec3 velocity{0.0f};
  float life = 0.35f;      // seconds
  float gravity = 9.8f;    // metres per second squared

  void Start() override;
  void Update() override;

  float age() const { return age_; }

 private:
  eng::Vec3 startScale_{1.0f};
  float age_ = 0.0f;
  bool removed_ = false;
};
