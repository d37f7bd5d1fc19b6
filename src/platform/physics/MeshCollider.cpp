// The mesh is handed over by reference; the world copies it when it builds the shape.
#include "platform/physics/MeshCollider.h"

namespace eng {

ShapeSpec MeshCollider::shapeSpec(const Vec3& scale) const {
  ShapeSpec spec;
  spec.kind = ColliderShape::Mesh;
  spec.center = center * scale;
  spec.scale = scale;
  spec.vertices = &vertices;
  spec.indices = &indices;
  spec.vertexCount = vertices.size();
  spec.indexCount = indices.size();
  spec.meshVersion = meshVersion_;
  return spec;
}

}  // namespace eng
