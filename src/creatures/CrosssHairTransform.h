// The crosshair: pulses "crosshair" while the middle of the view points at prey, "crosshairout"
// while it points at anything else, and keeps its clip while it points at the sky.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/Camera.h"

class CrosssHairTransform : public eng::Component {
  ENG_COMPONENT(CrosssHairTransform)
 public:
  eng::Ref<eng::Camera> cam;

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
