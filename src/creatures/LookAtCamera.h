// Keeps a label or a sprite turned to the camera: once at start, or every frame. Subclasses change
// how it faces the camera by overriding the turning step.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render/Camera.h"

class LookAtCamera : public eng::Component {
  ENG_COMPONENT(LookAtCamera)
 public:
  eng::Ref<eng::Camera> lookAtCamera;  // the main camera when not set
  bool lookOnlyOnAwake = false;

  void Start() override;
  void Update() override;

  // The turning step.
  virtual void LookAtCameraM();
};
