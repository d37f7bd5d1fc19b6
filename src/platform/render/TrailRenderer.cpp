// Trail points: added as the object moves, dropped once older than the trail's time.
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine.h"

namespace eng {

// After the objects have moved this frame, so the newest point is where the vehicle is now.
void TrailRenderer::LateUpdate() {
  double now = engine().time().time;
  forgetOldPoints(now);
  if (!emitting) return;
  Vec3 here = transform().position();
  if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::forgetOldPoints(double now) {
  double oldest = now - std::max(time, 0.0f);
  auto firstKept =
      std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return p.bornAt >= oldest; });
  points_.erase(points_.begin(), firstKept);
}

}  // namespace eng
