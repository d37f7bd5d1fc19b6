// The modern-day level select: level 1 always open; a locked level offers an unlock advert when
// adverts may be offered, or the "not unlocked" toast.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementModren : public LoadingBarScreen {
  ENG_COMPONENT(LockingManagementModren)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumberMMD{1};

  LockingManagementModren();

  void LoadLevel1(int lvl) { chooseLevel(lvl); }
  void LoadScene(const std::string& scene) { recordScene(scene); }
  void clickUnlockLevel() { requestUnlockAll(); }
  void unlockLevel() { unlockAll(); }
  void openInsert() { logInsertPlacement(); }
};
