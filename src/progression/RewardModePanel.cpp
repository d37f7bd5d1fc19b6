// The mode unlock panel: closes itself while the mode is open or no advert can be shown; a
// watched advert removes the lock overlay and keeps the mode open for good.
#include "progression/RewardModePanel.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

namespace {
constexpr const char* kModeLockedToast = "该模式未解锁";
}

const eng::OperationTable* RewardModePanel::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<RewardModePanel>({
      {"ClickUnlockMode", &RewardModePanel::ClickUnlockMode},
      {"ClickUnlockMode_1", &RewardModePanel::ClickUnlockMode_1},
      {"Close", &RewardModePanel::Close},
      {"ShowBtnClose", &RewardModePanel::ShowBtnClose},
  });
  return &table;
}

void RewardModePanel::Awake() {
  if (eng::PlayerPrefs::GetInt(keys::ModeLock) == 1) hideModeLock();
}

// With adverts merely unavailable the mode shows open for this visit only: "ModeLock" stays 0.
void RewardModePanel::OnEnable() {
  if (stillOffered(keys::ModeLock)) return;
  hideModeLock();
  Close();
}

void RewardModePanel::ClickUnlockMode() {
  Close();
  unlockMode();
}

// The variant that keeps the panel open while the advert plays.
void RewardModePanel::ClickUnlockMode_1() {
  Constant* host = bridge("ask for adverts");
  if (!host) return;
  if (!host->getReward()) {
    host->showTip(kModeLockedToast);
    return;
  }
  unlockMode();
}

void RewardModePanel::hideModeLock() {
  if (eng::GameObject* overlay = ModeLock.get()) overlay->SetActive(false);
}

// The reward holds no pointer to the panel: a video watched after the menu has gone still opens
// the mode.
void RewardModePanel::unlockMode() {
  requestAdvert([overlay = ModeLock] {
    if (eng::GameObject* lock = overlay.get()) lock->SetActive(false);
    eng::PlayerPrefs::SetInt(keys::ModeLock, 1);
  });
}
