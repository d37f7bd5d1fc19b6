// The modern-night level select: even level 1 starts locked, and a locked level offers its unlock
// advert at once.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementModrenNight : public LoadingBarScreen {
  ENG_COMPONENT(LockingManagementModrenNight)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumberMMN{1};

  LockingManagementModrenNight();

  void LoadLevel1(int lvl) { chooseLevel(lvl); }
  void LoadScene(const std::string& scene) { recordScene(scene); }
  void clickUnlockLevel() { requestUnlockAll(); }
  void unlockLevel() { unlockAll(); }
  void openInsert() { logInsertPlacement(); }
};
