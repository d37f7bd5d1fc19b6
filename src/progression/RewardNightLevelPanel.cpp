// The modern-night levels unlock panel: decides again each time it is shown whether to offer itself.
#include "progression/RewardNightLevelPanel.h"

#include "platform/prefs.h"
#include "shared/Keys.h"

const eng::OperationTable* RewardNightLevelPanel::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<RewardNightLevelPanel>({
      {"ClickUnlockNight", &RewardNightLevelPanel::ClickUnlockNight},
      {"Close", &RewardNightLevelPanel::Close},
      {"ShowBtnClose", &RewardNightLevelPanel::ShowBtnClose},
  });
  return &table;
}

void RewardNightLevelPanel::OnEnable() {
  if (!stillOffered(keys::NightLock)) Close();
}

// Closed before the advert: the panel does not wait for the video's outcome.
void RewardNightLevelPanel::ClickUnlockNight() {
  Close();
  requestAdvert([] { eng::PlayerPrefs::SetInt(keys::NightLock, 1); });
}
