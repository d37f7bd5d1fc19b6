// The key is re-applied every frame; a value other than 1 or 0 changes nothing.
#include "shared/MusicManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shared/Keys.h"

// Pressing the switch and hearing it are separate steps: setMusic only writes the number, and the
// next Update reads it back to set the listener volume and both indicators.
const eng::OperationTable* MusicManager::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MusicManager>({
      {"setMusic", &MusicManager::setMusic},
  });
  return &table;
}

void MusicManager::Awake() {
  // Written only when the key is absent, so a stored 0 survives the next start.
  if (!engine().prefs().HasKey(keys::music)) engine().prefs().SetInt(keys::music, 1);
}

void MusicManager::Update() {
  int music = engine().prefs().GetInt(keys::music);
  if (music == 1) {
    eng::AudioListener::setVolume(1.0f);
    showOn(true);
  } else if (music == 0) {
    eng::AudioListener::setVolume(0.0f);
    showOn(false);
  }
}

void MusicManager::setMusic(int num) { engine().prefs().SetInt(keys::music, num); }

void MusicManager::showOn(bool on) {
  // No return here: one missing indicator is reported once while the other is still switched.
  if (!music_on || !music_off) {
    if (!reportedMissing_) eng::Debug::LogError("MusicManager: indicator music_on or music_off is missing");
    reportedMissing_ = true;
  }
  if (music_on) music_on->SetActive(on);
  if (music_off) music_off->SetActive(!on);
}
