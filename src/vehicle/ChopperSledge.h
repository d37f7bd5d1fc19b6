// The helicopter's skid runners: kept on the ground under their wheel as a wheel would be, and the
// wheels held braked so the helicopter never rolls.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class WheelCollider;
}

class ChopperSledge : public eng::Component {
  ENG_COMPONENT(ChopperSledge)
 public:
  static constexpr float kParkingBrake = 100.0f;

  eng::Ref<eng::WheelCollider> col;
  eng::Ref<eng::GameObject> sledge;
  std::vector<eng::Ref<eng::WheelCollider>> allColliders;

  void Start() override;
  void Update() override;

 private:
  void alignRunner();
};
