// The slider reads the stored volume without telling its listeners, so opening the screen
// writes nothing.
#include "shell/EffectVolumeSlider.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "shared/EffectVolume.h"

void EffectVolumeSlider::Awake() {
  if (!slider) slider = gameObject()->GetComponent<eng::Slider>();
  if (!slider) {
    eng::Debug::LogError("EffectVolumeSlider on " + gameObject()->name() + ": no Slider to show the volume on");
    return;
  }
  slider->minValue = 0.0f;
  slider->maxValue = 1.0f;
  eng::Ref<EffectVolumeSlider> self(this);
  slider->addListener([self](float volume) {
    if (EffectVolumeSlider* me = self.get()) me->Changed(volume);
  });
}

void EffectVolumeSlider::OnEnable() {
  if (slider) slider->SetValueWithoutNotify(EffectVolume::stored());
}

void EffectVolumeSlider::Changed(float volume) { EffectVolume::store(volume); }
