// The length follows the scale of the capsule's own axis, the radius the larger of the other two.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace eng {

ShapeParams CapsuleCollider::shapeParams(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  // An unknown direction is reported by the world with the other bad sizes; measure it as upright.
  int axis = (direction >= 0 && direction <= 2) ? direction : 1;
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  ShapeParams params;
  params.kind = ColliderShape::Capsule;
  params.axis = direction;
  params.radius = radius * across;
  params.height = height * s[axis];
  params.center = center * scale;
  return params;
}

}  // namespace eng
