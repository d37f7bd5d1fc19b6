// Endless flat ground through the object's position, facing the object's up. It never moves with
// a rigid body: a plane is always part of the fixed world.
#pragma once

#include "platform/physics/Collider.h"

namespace eng {

class PlaneCollider : public Collider {
  ENG_COMPONENT(PlaneCollider)

 public:
  ShapeParams shapeParams(const Vec3& scale) const override;
};

}  // namespace eng
