// Unlocking a mode for a watched video.
#include "content/vehicle/VideoUnlock.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "vehicle/LevelHandler.h"

// Passes the "Watch" operation on to the publisher bridge and leaves the unlocking to the callback
// given with the request, so nothing is bought when Watch returns. The callback goes through
// LevelHandler and then hides the control; Start hides it at once when the mode's key is already
// stored.
const eng::OperationTable* VideoUnlock::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<VideoUnlock>({{"Watch", &VideoUnlock::Watch}});
  return &table;
}

void VideoUnlock::Start() {
  if (modeOwned()) gameObject()->SetActive(false);
}

void VideoUnlock::Watch() {
  Constant* bridge = Constant::get();
  if (!bridge) {
    eng::Debug::LogError("VideoUnlock: no publisher bridge, so no video to unlock mode " + std::to_string(modeIndex));
    return;
  }
  // The control may be gone (another scene) by the time the video ends: then nothing unlocks.
  bridge->openVideo([self = eng::Ref<VideoUnlock>(this)] {
    if (VideoUnlock* control = self.get()) control->unlock();
  });
}

// Only the key's presence counts, whatever value is stored under it.
bool VideoUnlock::modeOwned() const { return eng::PlayerPrefs::HasKey(keys::ownedModeKey(modeIndex)); }

void VideoUnlock::unlock() {
  LevelHandler* handler = modes.get();
  if (!handler) {
    eng::Debug::LogError("VideoUnlock: no mode list to unlock mode " + std::to_string(modeIndex) + " in");
    return;
  }
  // Without a mode list this is not reached, so the control stays visible.
  handler->Purchase(modeIndex);
  gameObject()->SetActive(false);
}
