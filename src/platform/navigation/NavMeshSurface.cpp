// Walkable ground shapes turned into world-space triangles for the navigation mesh build.
#include "platform/navigation/NavMeshSurface.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace eng {

namespace {

// Builds a surface's triangles in local space, by shape, and then moves every corner to world
// space in one shared last step. Planes and boxes are made of quads, each split along its a-c
// diagonal so that both halves keep the winding of the four corners. Mesh triangles keep the
// winding their indices give.
void addQuad(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Corners listed so that each face's (b - a) x (c - a) points outwards.
std::vector<Vec3> planeTriangles(const Vec3& centre, const Vec3& size) {
  float hx = size.x * 0.5f, hz = size.z * 0.5f;
  std::vector<Vec3> out;
  // Runs along +z before +x, so the normal points up: for a 10 by 10 plane, (0,0,10) x (10,0,10) =
  // (0,100,0).
  addQuad(out, centre + Vec3(-hx, 0, -hz), centre + Vec3(-hx, 0, hz), centre + Vec3(hx, 0, hz),
          centre + Vec3(hx, 0, -hz));
  return out;
}

std::vector<Vec3> boxTriangles(const Vec3& centre, const Vec3& size) {
  Vec3 h = size * 0.5f;
  // Takes -1 or 1 per axis and gives that corner of the box.
  auto p = [&](float x, float y, float z) { return centre + Vec3(x * h.x, y * h.y, z * h.z); };
  std::vector<Vec3> out;
  addQuad(out, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top
  addQuad(out, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // bottom
  addQuad(out, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // front (+z)
  addQuad(out, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // back (-z)
  addQuad(out, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // right (+x)
  addQuad(out, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // left (-x)
  return out;
}

}  // namespace

std::vector<Vec3> NavMeshSurface::worldTriangles() const {
  std::vector<Vec3> local;
  switch (shape) {
    case NavSurfaceShape::Plane:
      local = planeTriangles(center, size);
      break;
    case NavSurfaceShape::Box:
      local = boxTriangles(center, size);
      break;
    case NavSurfaceShape::Mesh: {
      if (indices.size() % 3 != 0)
        Debug::LogError("NavMeshSurface on " + gameObject()->name() + ": the index count is not a multiple of 3");
      int skipped = 0;
      // Stops before an incomplete last triple: with 7 indices, two triangles are read and the
      // seventh index is left out.
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        int n = static_cast<int>(vertices.size());
        // An index equal to n is already one past the last vertex.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
          ++skipped;
          continue;
        }
        local.insert(local.end(), {center + vertices[a], center + vertices[b], center + vertices[c]});
      }
      // Counted first and logged once per call, so a badly broken mesh doesn't flood the log.
      if (skipped > 0)
        Debug::LogError("NavMeshSurface on " + gameObject()->name() + ": " + std::to_string(skipped) +
                        " triangles point past the vertex list and were skipped");
      break;
    }
  }
  Mat4 toWorld = transform().localToWorld();
  // The w of 1 lets the object's translation apply as well as its rotation and scale.
  for (Vec3& v : local) v = Vec3(toWorld * Vec4(v, 1.0f));
  return local;
}

}  // namespace eng
