// A creature's floating name, turned to the camera after everything has moved this frame.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class AINameTag : public eng::Component {
  ENG_COMPONENT(AINameTag)
 public:
  eng::Ref<eng::GameObject> cam;  // the camera's object

  void LateUpdate() override;
};
