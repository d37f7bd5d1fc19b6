// The effect-volume slider of the options screen: shows the stored volume when the screen opens
// and stores each move of the handle.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/Slider.h"

class EffectVolumeSlider : public eng::Component {
  ENG_COMPONENT(EffectVolumeSlider)
 public:
  eng::Ref<eng::Slider> slider;  // the slider of the same object when not set

  void Awake() override;
  void OnEnable() override;

  // Stores the volume the handle was moved to.
  void Changed(float volume);
};
