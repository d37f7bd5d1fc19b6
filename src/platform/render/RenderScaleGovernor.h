// Keeps the 3D view's render scale where the frame rate holds: fed the time between frames, it
// lowers the largest scale it allows when the frames come slower than the target (30 a second)
// and raises it again, a little at a time, once they come well within it. Judged on the median of
// a run of frames, so one slow frame changes nothing; a gap of half a second or more (the page
// hidden, a scene loading) is not a frame time and is left out. The browser's window uses it on top
// of the graphics preset's scale (the lower of the two is drawn).
#pragma once

#include <vector>

namespace eng {

class RenderScaleGovernor {
 public:
  struct Settings {
    float targetSeconds = 1.0f / 30.0f;  // the frame time to keep
    float lowerAbove = 0.94f;            // share of the target a median frame may take before a lowering
    float lowest = 0.5f;                 // never below
    float highest = 1.0f;
    float step = 0.1f;                   // the least a lowering takes off
    float raiseStep = 0.05f;
    float raiseBelow = 0.6f;             // share of the target a median frame must keep under to raise
    int framesJudged = 20;               // frames in each run judged
    float holdSeconds = 4.0f;            // after a lowering, no raise for this long
  };

  RenderScaleGovernor() : RenderScaleGovernor(Settings{}) {}
  explicit RenderScaleGovernor(Settings settings);

  // One frame, `seconds` after the one before; returns the largest scale now allowed.
  float frame(float seconds);
  float cap() const { return cap_; }
  // Lowerings and raisings so far (for the page's figures and tests).
  int changes() const { return changes_; }

 private:
  void judge();

  Settings settings_;
  float cap_;
  std::vector<float> run_;
  float sinceLowered_ = 0.0f;
  bool lowered_ = false;
  int changes_ = 0;
};

}  // namespace eng
