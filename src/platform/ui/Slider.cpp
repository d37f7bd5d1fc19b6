// Slider value rules: clamping, whole numbers, change notification.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/format.h"
#include "platform/log.h"

namespace eng {

// Keeps a slider's value within its limits and tells listeners when it changes. Writes before
// Awake are stored as they come; Awake then clamps the stored value without notifying, and later
// writes are clamped at once.
void Slider::Awake() {
  awake_ = true;
  value.value_ = clamped(value.value_);
}

void Slider::addListener(std::function<void(float)> listener) {
  if (listener) onValueChanged.push_back(std::move(listener));
}

void Slider::setValue(float v) {
  if (!awake_) {
    value.value_ = v;
    return;
  }
  const float next = clamped(v);
  if (next == value.value_) return;
  value.value_ = next;
  // The loop runs over a copy, so a listener may add another one without invalidating the
  // iteration.
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners) listener(next);
}

void Slider::SetValueWithoutNotify(float v) { value.value_ = awake_ ? clamped(v) : v; }

float Slider::clamped(float v) const {
  float lo = minValue, hi = maxValue;
  if (hi < lo) {
    Debug::LogError("Slider: limits " + toText(lo) + " > " + toText(hi) + " swapped");
    std::swap(lo, hi);
  }
  // NaN would pass through std::clamp unchanged, so it becomes the lower limit first.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

}  // namespace eng
