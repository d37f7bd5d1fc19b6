// The box's half extents in world metres.
#include "platform/physics/BoxCollider.h"

namespace eng {

ShapeSpec BoxCollider::shapeSpec(const Vec3& scale) const {
  ShapeSpec spec;
  spec.kind = ColliderShape::Box;
  // A mirrored object keeps its box; a negative size is bad data and gets reported.
  spec.halfExtents = size * glm::abs(scale) * 0.5f;
  spec.center = center * scale;
  return spec;
}

}  // namespace eng
