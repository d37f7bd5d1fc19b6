// Box obstacles flattened to the convex outline they block on the ground.
#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>

namespace eng {

namespace {

// Projects a box's eight world corners onto the x-z plane, wraps a convex hull round them and
// keeps the lowest and highest y beside it. The sign from cross2 links building and testing: the
// hull keeps only left turns, so a point inside is never to the right of an edge.
float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Monotone chain hull, counter-clockwise; collinear points dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Starts at the second-last sorted point; lower stops this pass from popping the finished first
  // chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The return pass ends on the starting point again, so that repeat is cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

ObstacleFootprint NavMeshObstacle::footprint() const {
  Mat4 toWorld = transform().localToWorld();
  Vec3 h = size * 0.5f;
  ObstacleFootprint out;
  out.bottom = 1e30f;
  out.top = -1e30f;
  std::vector<Vec2> corners;
  // The bits of i pick the signs: 5 gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
    corners.emplace_back(world.x, world.z);
    out.bottom = std::min(out.bottom, world.y);
    out.top = std::max(out.top, world.y);
  }
  out.outline = convexHull(std::move(corners));
  return out;
}

bool footprintContains(const ObstacleFootprint& footprint, Vec2 point) {
  const auto& o = footprint.outline;
  // A box flattened to a line leaves two points and contains nothing.
  if (o.size() < 3) return false;
  for (std::size_t i = 0; i < o.size(); ++i)
    if (cross2(o[i], o[(i + 1) % o.size()], point) < 0) return false;
  return true;
}

}  // namespace eng
