// A ball stays round under uneven scale: the largest axis wins.
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace eng {

ShapeSpec SphereCollider::shapeSpec(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  ShapeSpec spec;
  spec.kind = ColliderShape::Sphere;
  spec.radius = radius * std::max({s.x, s.y, s.z});
  spec.center = center * scale;
  return spec;
}

}  // namespace eng
