// Consumes the "back to the mode choice" request left by a level.
#include "progression/RewardManager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shared/Keys.h"

// At wake-up: the mode choice is open before anything of the menu starts.
void RewardManager::Awake() {
  if (eng::PlayerPrefs::GetInt(keys::BackMainMenu) == 1) reopenModeChoice();
  if (eng::PlayerPrefs::GetInt(keys::ModeLock) == 1)
    if (eng::GameObject* lock = ModeLock.get()) lock->SetActive(false);
}

// The request is consumed even without a panel to show, so it cannot linger into a later visit.
void RewardManager::reopenModeChoice() {
  if (eng::GameObject* panel = ModePanel.get())
    panel->SetActive(true);
  else
    eng::Debug::LogError("RewardManager: ModePanel is not set, the mode choice stays closed");
  eng::PlayerPrefs::SetInt(keys::BackMainMenu, 0);
}
