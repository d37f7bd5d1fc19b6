// A bar with a handle between two limits: weapon stat bars, volume, model scale.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/ui/WidgetValue.h"

namespace eng {

class Slider : public Component {
  ENG_COMPONENT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  // A gauge that only shows its value takes no clicks and draws no handle.
  bool interactable = true;
  // Written like a field; each write is clamped and a change tells the listeners.
  WidgetValue<Slider, float> value{*this, 0.0f};
  std::vector<std::function<void(float)>> onValueChanged;

  void Awake() override;

  void addListener(std::function<void(float)> listener);
  // Clamps to [minValue, maxValue] (rounded with wholeNumbers); listeners hear real changes only.
  void setValue(float v);
  // Sets the value without telling anyone (a screen showing a stored setting).
  void SetValueWithoutNotify(float v);

 private:
  float clamped(float v) const;
  // Scene content may write the value before the limits; it is brought in range at wake-up.
  bool awake_ = false;
};

}  // namespace eng
