// Fixed ground or rock made of triangles. Carried by a rigid body it becomes the hull around its
// vertices, since a moving body cannot be hollow.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
  ENG_COMPONENT(MeshCollider)

 public:
  // Local coordinates; three indices per triangle. Triangles with an index out of range are logged
  // and skipped.
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  ShapeParams shapeParams(const Vec3& scale) const override;
  // Call after editing the triangles in place (a change of count is noticed without it).
  void MarkMeshChanged() { ++meshVersion_; }

 private:
  unsigned meshVersion_ = 0;
};

}  // namespace eng
