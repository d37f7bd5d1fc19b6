// The desert map's level select. Nothing writes the desert level keys, so only level 1 is open.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementDesert : public MapScreen {
  ENG_COMPONENT(LockingManagementDesert)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumber{0};

  LockingManagementDesert();

  void LoadDesertLevel(int lvl) { chooseLevel(lvl); }
};
