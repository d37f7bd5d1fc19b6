// The player vehicles' own driving: arrow or WASD keys to motor torque, brake and steering, the
// answers to "DisableController", "EnableNightMode" and "Horn", and picking up coins and batteries.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/resources.h"

namespace eng {
class AudioSource;
class Light;
class WheelCollider;
}  // namespace eng

class VehicleDriver : public eng::Component {
  ENG_COMPONENT(VehicleDriver)
  ENG_OPERATIONS
 public:
  float motorTorque = 1800.0f;  // newton metres per driven wheel at full throttle
  float brakeTorque = 3000.0f;
  float maxSteer = 30.0f;  // degrees
  bool controllable = true;
  bool nightMode = false;
  int horns = 0;
  int coinsCollected = 0;
  eng::Ref<eng::AudioSource> hornSource;
  eng::AudioClipRef hornClip;
  std::vector<eng::Ref<eng::WheelCollider>> frontWheels, rearWheels;
  float scriptedThrottle = 0.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void DisableController();
  void EnableNightMode();
  void Horn();
  // Scripted play's foot on the pedal: -100 (full reverse) to 100 (full throttle), held until
  // changed; the keys add to it.
  void Drive(int throttlePercent);

 private:
  float axis(const char* positive, const char* alternative, const char* negative, const char* negativeAlternative) const;
  void setWheels(float throttle, float steer, bool braking);
};
