// The mountain map's level select; the mountain level manager reads and advances the level number.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementMountain : public MapScreen {
  ENG_COMPONENT(LockingManagementMountain)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumberM{0};

  LockingManagementMountain();

  void LoadMountainLevel(int lvl) { chooseLevel(lvl); }
};
