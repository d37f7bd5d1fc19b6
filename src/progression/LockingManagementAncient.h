// The ancient level select: locked levels are hidden, but every choice goes on to the weapon room.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementAncient : public LoadingBarScreen {
  ENG_COMPONENT(LockingManagementAncient)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumberAncient{1};

  LockingManagementAncient();

  void LoadLevel1(int lvl) { chooseLevel(lvl); }
  void LoadScene(const std::string& scene) { recordScene(scene); }
};
