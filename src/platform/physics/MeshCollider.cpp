// The mesh is handed over by reference; the world copies it when it builds the shape.
#include "platform/physics/MeshCollider.h"

namespace eng {

ShapeParams MeshCollider::shapeParams(const Vec3& scale) const {
  ShapeParams params;
  params.kind = ColliderShape::Mesh;
  params.center = center * scale;
  params.scale = scale;
  params.vertices = &vertices;
  params.indices = &indices;
  params.vertexCount = vertices.size();
  params.indexCount = indices.size();
  params.meshVersion = meshVersion_;
  return params;
}

}  // namespace eng
