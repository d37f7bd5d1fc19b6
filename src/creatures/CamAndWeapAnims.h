// Camera and weapon sway offsets kept with the player for the animators; no behaviour of its own.
#pragma once

#include "platform/component.h"
#include "platform/transform.h"

class CamAndWeapAnims : public eng::Component {
  ENG_COMPONENT(CamAndWeapAnims)
 public:
  eng::Vec3 camPosAnim{0.0f};
  eng::Vec3 camAngleAnim{0.0f};
  eng::Vec3 weapPosAnim{0.0f};
  eng::Vec3 weapAngleAnim{0.0f};
};
