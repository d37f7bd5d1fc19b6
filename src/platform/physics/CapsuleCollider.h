// A pill along one of the object's axes: creatures' bodies and limbs.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)

 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; shorter than two radii gives a ball
  int direction = 1;    // 0 along x, 1 along y, 2 along z

  ShapeParams shapeParams(const Vec3& scale) const override;
};

}  // namespace eng
