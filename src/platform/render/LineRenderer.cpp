// Point list of a line, guarded against indices it does not have.
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace eng {

// Keeps the line's points in a vector whose size is the point count, so SetPosition overwrites
// existing slots and never grows the line.
void LineRenderer::setPositionCount(int count) {
  points_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= positionCount()) {
    // With 3 points the valid indices are 0 to 2; index 3 is logged and the points stay as they
    // were.
    Debug::LogError("LineRenderer on " + gameObject()->name() + ": no point " + std::to_string(index) + " of " +
                    std::to_string(positionCount()));
    return;
  }
  points_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return points_[static_cast<std::size_t>(index)];
}

}  // namespace eng
