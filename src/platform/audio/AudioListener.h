// The ears of the scene (on the camera), and the app-wide pause and volume of all sound. Pause and
// volume outlive the scene that set them; a new run starts unpaused at full volume.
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
};

}  // namespace eng
