// Turns a car model's wheels with the car's wheel colliders: each frame every wheel node of the
// model (wheel_fl, wheel_fr, wheel_rl, wheel_rr) takes its collider's pose, so the wheels spin
// with the road, steer, and ride up and down on their springs while the body stays put.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace eng {
class MeshRenderer;
class WheelCollider;
}  // namespace eng

class WheelPoser : public eng::Component {
  ENG_COMPONENT(WheelPoser)
 public:
  struct Wheel {
    std::string node;  // the model's node of the wheel
    eng::Ref<eng::WheelCollider> collider;
  };
  eng::Ref<eng::MeshRenderer> body;  // shows the car's model
  std::vector<Wheel> wheels;

  void LateUpdate() override;

 private:
  bool prepare();

  std::uint64_t model_ = 0;      // the model the node numbers below were found for
  std::vector<int> nodes_;       // per wheel, its node in the model, -1 when it has none
  std::vector<eng::Mat4> rest_;  // every node's matrix at rest
};
