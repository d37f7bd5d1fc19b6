// A camera that trails the direction of travel, pulls in when something stands in the way and
// widens its view with speed.
#pragma once

#include "platform/component.h"
#include "platform/layers.h"
#include "platform/object.h"
#include "platform/physics/Physics.h"
#include "platform/transform.h"

namespace eng {
class Rigidbody;
}

class CarCamera : public eng::Component {
  ENG_COMPONENT(CarCamera)
 public:
  eng::Ref<eng::GameObject> target;  // its root object carries the rigid body
  float height = 1.0f;
  float positionDamping = 13.0f;
  float velocityDamping = 13.0f;
  float distance = 20.0f;
  eng::LayerMask ignoreLayers = eng::kAllLayers;
  eng::RaycastHit hit;
  eng::Vec3 prevVelocity{0.0f};
  eng::LayerMask raycastLayers = eng::kAllLayers;
  eng::Vec3 currentVelocity{0.0f};

  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  eng::Rigidbody* targetBody() const;
};
