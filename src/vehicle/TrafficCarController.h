// One traffic car: drives straight ahead by wheel torque under a speed limit re-drawn every 5 s,
// brakes for anything 10 m ahead, stops with its hazard lights blinking when the player hits it,
// and drives on once it is well ahead of the player again.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/object.h"

namespace eng {
class Light;
class WheelCollider;
}  // namespace eng

class TrafficCarController : public eng::Component {
  ENG_COMPONENT(TrafficCarController)
  ENG_OPERATIONS
 public:
  float dist = 0.0f;  // this car's z minus the player's
  eng::Ref<eng::GameObject> player;
  bool canControl = true;
  float engineTorque = 0.15f;
  float speed = 0.0f;  // velocity magnitude times 3, the units of the limit
  float maximumSpeed = 50.0f;
  float defMaximumSpeed = 0.0f;
  float brake = 100.0f;
  eng::Ref<eng::GameObject> CoM;
  eng::LayerMask layer = 0;
  std::vector<eng::Ref<eng::WheelCollider>> wc;
  float defY = 0.0f;
  bool crashed = false;
  bool nightMode = false;
  std::vector<eng::Ref<eng::Light>> brakeLights;
  std::vector<eng::Ref<eng::Light>> signalLights;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(eng::Collider* other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  void RandomizeSpeed();
  void SignalLights();
  void collectLights();
  void switchBrakeLights();
  bool obstacleAhead() const;
  void setWheels(float motor, float brakeTorque);
  void recoverWhenWellAhead();
};
