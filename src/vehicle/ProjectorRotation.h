// A projected shadow or light spot under a vehicle: points straight down and turns with the
// vehicle's heading only.
#pragma once

#include "platform/component.h"

class ProjectorRotation : public eng::Component {
  ENG_COMPONENT(ProjectorRotation)
 public:
  void Update() override;
};
