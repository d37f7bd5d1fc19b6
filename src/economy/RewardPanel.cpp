// The reward panel's show, close and the two claims paid through a rewarded video.
#include "economy/RewardPanel.h"

#include <string>

#include "economy/ScoreManager.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Constant.h"

// Shows and closes the reward panel and pays its two claims, with the operations reachable by name
// through the table. A claim closes the panel, asks the bridge for a video and pays only when the
// video's callback runs. The flag shownOnPurpose_ links showing and closing: OnEnable hides the
// panel again unless ShowRewardPanel has set it.
const eng::OperationTable* RewardPanel::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<RewardPanel>({
      {"ShowRewardPanel", &RewardPanel::ShowRewardPanel},
      {"ShowBtnClose", &RewardPanel::ShowBtnClose},
      {"Close", &RewardPanel::Close},
      {"ClickRewardCoins", &RewardPanel::ClickRewardCoins},
      {"ClickRewardDoubleCoins", &RewardPanel::ClickRewardDoubleCoins},
  });
  return &table;
}

namespace {

// Paid when the video has been watched; the wallet is looked up then, in whatever scene runs.
void payCoins(int coins) {
  ScoreManager* wallet = ScoreManager::Instance();
  if (!wallet) {
    eng::Debug::LogError("RewardPanel: no coin wallet in the scene, " + eng::toText(coins) + " coins not paid");
    return;
  }
  wallet->changeBalance(coins);
  wallet->UpdateScore();
  eng::PlayerPrefs::Save();
}

void claimThroughVideo(int coins) {
  Constant* bridge = Constant::get();
  if (!bridge) {
    eng::Debug::LogError("RewardPanel: no publisher bridge, no video for " + eng::toText(coins) + " coins");
    return;
  }
  // The callback captures only the amount and not the panel, so it does not depend on the panel
  // still existing when it runs.
  bridge->openVideo([coins] { payCoins(coins); });
}

}  // namespace

void RewardPanel::OnEnable() {
  if (!shownOnPurpose_) gameObject()->SetActive(false);
}

void RewardPanel::ShowRewardPanel() {
  // Set before the activation, because OnEnable reads it and would otherwise hide the panel again.
  shownOnPurpose_ = true;
  gameObject()->SetActive(true);
}

void RewardPanel::ShowBtnClose() {
  if (BtnClose) {
    BtnClose->SetActive(true);
  } else {
    eng::Debug::LogError("RewardPanel: BtnClose is not set");
  }
}

void RewardPanel::Close() {
  shownOnPurpose_ = false;
  gameObject()->SetActive(false);
  if (Constant* bridge = Constant::get()) {
    bridge->changeState(state);
  } else {
    eng::Debug::LogError("RewardPanel: no publisher bridge to report state " + eng::toText(state));
  }
}

void RewardPanel::ClickRewardCoins() {
  // Closing comes first, so the bridge is told the panel's state before it is asked for the video.
  Close();
  claimThroughVideo(1000);
}

void RewardPanel::ClickRewardDoubleCoins() {
  Close();
  claimThroughVideo(2000);
}
