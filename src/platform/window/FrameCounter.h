// The frame counter F3 shows in the window's top right corner, as the page's `?fps=1` does: the
// frames drawn in the last second and the average time the game's own work took in each of them
// (its logic and its drawing calls, without the wait for the screen).
#pragma once

#include <string>

namespace eng::window {

class FrameCounter {
 public:
  // One frame ended at `now` (seconds on a steady clock) after `busySeconds` of work.
  void frame(double now, double busySeconds);
  // The figures of the last whole second (0 before the first one is over).
  int framesPerSecond() const { return fps_; }
  double frameMilliseconds() const { return frameMs_; }
  // "60 fps, 4.2 ms"
  std::string text() const;

 private:
  double since_ = -1.0;  // start of the second being counted
  int frames_ = 0;
  double busy_ = 0.0;
  int fps_ = 0;
  double frameMs_ = 0.0;
};

}  // namespace eng::window
