// The chase camera of free-roam and highway scenes: follows the vehicle from behind with damped
// turning and climbing, widens its view with speed, banks with sideways drift, swings to the front
// while reversing, and on the highway can be held on the road's centre line.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace eng {
class Rigidbody;
}

class VehicleCamera : public eng::Component {
  ENG_COMPONENT(VehicleCamera)
 public:
  eng::Ref<eng::GameObject> playerCar;
  eng::Ref<eng::Rigidbody> playerRigid;
  float distance = 10.0f;
  float height = 5.0f;
  float heightOffset = 0.75f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  float minimumFOV = 50.0f;
  float maximumFOV = 70.0f;
  float maximumTilt = 15.0f;
  float tiltAngle = 0.0f;
  bool reverseCam = true;
  bool highwayCam = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void followVehicleBody();
  void bankWithDrift(const eng::Rigidbody& body);
  void widenViewWithSpeed(const eng::Rigidbody& body);
};
