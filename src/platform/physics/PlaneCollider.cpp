// The plane's height is the centre's offset along the object's up.
#include "platform/physics/PlaneCollider.h"

namespace eng {

ShapeSpec PlaneCollider::shapeSpec(const Vec3& scale) const {
  ShapeSpec spec;
  spec.kind = ColliderShape::Plane;
  spec.center = center * scale;
  return spec;
}

}  // namespace eng
