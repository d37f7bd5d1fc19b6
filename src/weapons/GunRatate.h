// A turntable for a displayed weapon model.
#pragma once

#include "platform/component.h"

class GunRatate : public eng::Component {
  ENG_COMPONENT(GunRatate)
 public:
  float speed = 0.5f;  // degrees per frame, about the model's own vertical axis

  void Update() override;
};
