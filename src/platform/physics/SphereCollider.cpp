// A ball stays round under uneven scale: the largest axis wins.
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace eng {

ShapeParams SphereCollider::shapeParams(const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  ShapeParams params;
  params.kind = ColliderShape::Sphere;
  params.radius = radius * std::max({s.x, s.y, s.z});
  params.center = center * scale;
  return params;
}

}  // namespace eng
