// The ears of the scene (on the camera), and the app-wide pause and volume of all sound, and the
// volume of the sound effects (the effect bank's sounds; music keeps its own). Pause and volumes
// outlive the scene that set them; a new run starts unpaused at full volume.
#pragma once

#include "platform/component.h"

namespace eng {

class AudioListener : public Component {
  ENG_COMPONENT(AudioListener)
 public:
  static bool pause();
  static void setPause(bool paused);
  // 0 silent to 1 full.
  static float volume();
  static void setVolume(float volume);
  // 0 silent to 1 full; scales every effect on top of the app-wide volume.
  static float effectVolume();
  static void setEffectVolume(float volume);
};

}  // namespace eng
