// The advert unlock panels' common close, close button and advert request.
#include "progression/RewardUnlockPanel.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Constant.h"

// Each path to the host goes through bridge(), which logs a missing Constant and returns null, so
// its callers skip the call: Close still hides the panel, stillOffered answers false and
// requestAdvert drops the reward unrun.
void RewardUnlockPanel::Close() {
  gameObject()->SetActive(false);
  if (Constant* host = bridge("report the closed panel")) host->changeState(state);
}

bool RewardUnlockPanel::stillOffered(std::string_view earnedFlag) {
  // An earned flag answers before the bridge is asked, so it costs no host call and no error line.
  if (eng::PlayerPrefs::GetInt(earnedFlag) == 1) return false;
  Constant* host = bridge("ask for adverts");
  return host && host->getReward();
}

void RewardUnlockPanel::requestAdvert(std::function<void()> reward) {
  if (Constant* host = bridge("show the unlock advert")) host->openVideo(std::move(reward));
}

Constant* RewardUnlockPanel::bridge(std::string_view forWhat) const {
  Constant* host = Constant::get();
  if (!host) eng::Debug::LogError(std::string(name_) + ": no publisher bridge to " + std::string(forWhat));
  return host;
}

void RewardUnlockPanel::ShowBtnClose() {
  if (eng::GameObject* button = BtnClose.get())
    button->SetActive(true);
  else
    eng::Debug::LogError(std::string(name_) + ": BtnClose is not set");
}
