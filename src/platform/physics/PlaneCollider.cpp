// The plane's height is the centre's offset along the object's up.
#include "platform/physics/PlaneCollider.h"

namespace eng {

ShapeParams PlaneCollider::shapeParams(const Vec3& scale) const {
  ShapeParams params;
  params.kind = ColliderShape::Plane;
  params.center = center * scale;
  return params;
}

}  // namespace eng
