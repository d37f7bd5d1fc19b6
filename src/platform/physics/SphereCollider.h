// A solid or trigger ball, centred on `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)

 public:
  float radius = 0.5f;  // local metres, scaled by the largest axis of the object's scale

  ShapeParams shapeParams(const Vec3& scale) const override;
};

}  // namespace eng
