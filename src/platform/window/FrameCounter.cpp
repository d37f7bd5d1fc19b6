// Counting frames per second of the clock.
#include "platform/window/FrameCounter.h"

#include <cmath>
#include <cstdio>

namespace eng::window {

void FrameCounter::frame(double now, double busySeconds) {
  // The first call, or a clock that went back, only sets the start of a second; that frame and its
  // work go uncounted.
  if (since_ < 0.0 || now < since_) {
    since_ = now;
    frames_ = 0;
    busy_ = 0.0;
    return;
  }
  ++frames_;
  busy_ += busySeconds > 0.0 ? busySeconds : 0.0;
  const double elapsed = now - since_;
  if (elapsed < 1.0) return;
  // frames_ is at least 1 here: 61 frames over 1.02 s give 59.8, shown as 60.
  fps_ = static_cast<int>(std::lround(frames_ / elapsed));
  frameMs_ = 1000.0 * busy_ / frames_;
  since_ = now;
  frames_ = 0;
  busy_ = 0.0;
}

std::string FrameCounter::text() const {
  char line[48];
  std::snprintf(line, sizeof line, "%d fps, %.1f ms", fps_, frameMs_);
  return line;
}

}  // namespace eng::window
