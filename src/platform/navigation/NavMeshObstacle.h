// A solid thing the creatures walk around (a rock, a hut, a fallen trunk): its box footprint is cut
// out of the navigation mesh when the mesh is built. Moving it later changes nothing until the
// mesh is rebuilt.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace eng {

// The ground an obstacle blocks: a convex outline in the x-z plane between two heights.
struct ObstacleFootprint {
  std::vector<Vec2> outline;  // (x, z), counter-clockwise seen from above
  float bottom = 0.0f;
  float top = 0.0f;
};

class NavMeshObstacle : public Component {
  ENG_COMPONENT(NavMeshObstacle)

 public:
  Vec3 center{0.0f};    // local
  Vec3 size{1.0f};      // local metres, scaled by the object
  bool carving = true;  // false: the mesh ignores it

  // The box in world space, flattened onto the ground (a tilted box blocks its whole shadow).
  ObstacleFootprint footprint() const;
};

// True when (x, z) lies inside the outline or on its edge.
bool footprintContains(const ObstacleFootprint& footprint, Vec2 point);

}  // namespace eng
