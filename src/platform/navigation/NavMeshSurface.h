// Walkable static ground that the dinosaurs and deer find their way on: a plane, a box or a mesh of
// triangles. The navigation mesh is built from every active surface when the scene has loaded.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

enum class NavSurfaceShape { Plane, Box, Mesh };

class NavMeshSurface : public Component {
  ENG_COMPONENT(NavMeshSurface)

 public:
  NavSurfaceShape shape = NavSurfaceShape::Plane;
  // Local metres, scaled by the object: a plane spans x by z at the centre's height; a box is
  // solid, and only its top is gentle enough to walk on.
  Vec3 size{10.0f, 1.0f, 10.0f};
  Vec3 center{0.0f};
  // Mesh only, in local coordinates: three indices per triangle, wound so that (b - a) x (c - a)
  // points out of the surface (up, for ground).
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  // The shape in world space, three corners per triangle. Indices out of range are logged and the
  // triangle skipped, so a broken mesh still gives the ground that is sound.
  std::vector<Vec3> worldTriangles() const;
};

}  // namespace eng
