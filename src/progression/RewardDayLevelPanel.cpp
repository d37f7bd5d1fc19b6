// The modern-day levels unlock panel: decides again each time it is shown whether to offer itself.
#include "progression/RewardDayLevelPanel.h"

#include "platform/prefs.h"
#include "shared/Keys.h"

const eng::OperationTable* RewardDayLevelPanel::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<RewardDayLevelPanel>({
      {"ClickUnlockDay", &RewardDayLevelPanel::ClickUnlockDay},
      {"Close", &RewardDayLevelPanel::Close},
      {"ShowBtnClose", &RewardDayLevelPanel::ShowBtnClose},
  });
  return &table;
}

void RewardDayLevelPanel::OnEnable() {
  if (!stillOffered(keys::DayLock)) Close();
}

// Closed before the advert: the panel does not wait for the video's outcome.
void RewardDayLevelPanel::ClickUnlockDay() {
  Close();
  requestAdvert([] { eng::PlayerPrefs::SetInt(keys::DayLock, 1); });
}
