// A line through a list of points: range rings and aiming guides. Points are world positions unless
// useWorldSpace is off, then they are local to the object.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/transform.h"

namespace eng {

class LineRenderer : public Renderer {
  ENG_COMPONENT(LineRenderer)

 public:
  float width = 0.1f;  // metres
  Vec4 color{1.0f};
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin; fewer drops the last ones. A negative count is taken as 0.
  void setPositionCount(int count);
  // An index outside the points is logged and ignored (reads give the origin).
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { points_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return points_; }

 private:
  std::vector<Vec3> points_;
};

}  // namespace eng
