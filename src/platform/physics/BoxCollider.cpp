// The box's half extents in world metres.
#include "platform/physics/BoxCollider.h"

namespace eng {

ShapeSpec BoxCollider::shapeSpec(const Vec3& scale) const {
  ShapeSpec spec;
  spec.kind = ColliderShape::Box;
  spec.halfExtents = glm::abs(size * scale) * 0.5f;
  spec.center = center * scale;
  return spec;
}

}  // namespace eng
