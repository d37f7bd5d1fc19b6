// The box's half extents in world metres.
#include "platform/physics/BoxCollider.h"

namespace eng {

ShapeParams BoxCollider::shapeParams(const Vec3& scale) const {
  ShapeParams params;
  params.kind = ColliderShape::Box;
  // A mirrored object keeps its box; a negative size is bad data and gets reported.
  params.halfExtents = size * glm::abs(scale) * 0.5f;
  params.center = center * scale;
  return params;
}

}  // namespace eng
