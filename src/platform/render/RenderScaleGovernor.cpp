// The render scale that keeps the frame rate: a median of each run of frames against the target.
#include "platform/render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kGapSeconds = 0.5f;  // longer than this is a pause, not a frame
}

RenderScaleGovernor::RenderScaleGovernor(Settings settings) : settings_(settings), cap_(settings.highest) {
  settings_.framesJudged = std::max(settings_.framesJudged, 1);
  run_.reserve(static_cast<std::size_t>(settings_.framesJudged));
}

float RenderScaleGovernor::frame(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f || seconds >= kGapSeconds) return cap_;
  sinceLowered_ += seconds;
  run_.push_back(seconds);
  if (static_cast<int>(run_.size()) >= settings_.framesJudged) judge();
  return cap_;
}

// Slow: down by the share the frame time says (the 3D view's cost goes with its pixels, the
// square of the scale), at least one step. Quick for a while since the last lowering: up a step.
void RenderScaleGovernor::judge() {
  std::nth_element(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(run_.size() / 2), run_.end());
  const float median = run_[run_.size() / 2];
  run_.clear();
  const float target = settings_.targetSeconds;
  if (median > target * settings_.lowerAbove && cap_ > settings_.lowest) {
    const float byTime = cap_ * std::sqrt(target / median);
    cap_ = std::max(settings_.lowest, std::min(cap_ - settings_.step, byTime));
    sinceLowered_ = 0.0f;
    lowered_ = true;
    ++changes_;
  } else if (median < target * settings_.raiseBelow && cap_ < settings_.highest &&
             (!lowered_ || sinceLowered_ >= settings_.holdSeconds)) {
    cap_ = std::min(settings_.highest, cap_ + settings_.raiseStep);
    ++changes_;
  }
}

}  // namespace eng
