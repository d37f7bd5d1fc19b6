// The sound switch's two markers decide the global audio pause.
#include "economy/SoundSwitchPause.h"

#include "platform/audio/AudioListener.h"
#include "shared/MusicManager1.h"

void applySoundSwitchPause() {
  MusicManager1* switches = MusicManager1::Indity.get();
  if (!switches) return;
  if (switches->SoundOn) {
    eng::AudioListener::setPause(false);
  } else if (switches->SoundOff) {
    eng::AudioListener::setPause(true);
  }
}
