// The volume of the sound effects, kept in "EffectVolume" as a decimal text from 0 to 1 (absent
// reads 1). The component applies the stored value to the audio every frame, as the sound
// switches do, so a launch that passes the menu hears effects at the player's chosen volume.
#pragma once

#include "platform/component.h"

class EffectVolume : public eng::Component {
  ENG_COMPONENT(EffectVolume)
 public:
  void Update() override;

  // The stored volume: 1 while absent; 1 and one error line per run for a text that is no number.
  static float stored();
  // Stores the volume (clamped to 0..1), saves the store and applies it at once.
  static void store(float volume);
  static void apply();
};
