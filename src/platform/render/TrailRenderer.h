// A fading ribbon behind a moving object: the vehicles' light trails at night. While emitting, it
// keeps the points its object passed through during the last `time` seconds.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/transform.h"

namespace eng {

struct TrailPoint {
  Vec3 position{0.0f};
  double bornAt = 0.0;  // game time
};

class TrailRenderer : public Renderer {
  ENG_COMPONENT(TrailRenderer)

 public:
  float time = 5.0f;               // seconds a point lasts
  float width = 1.0f;              // metres
  float minVertexDistance = 0.1f;  // metres between kept points
  bool emitting = true;
  Vec4 color{1.0f};

  // Engine steps.
  void LateUpdate() override;

  const std::vector<TrailPoint>& points() const { return points_; }
  void Clear() { points_.clear(); }

 private:
  void forgetOldPoints(double now);

  std::vector<TrailPoint> points_;
};

}  // namespace eng
