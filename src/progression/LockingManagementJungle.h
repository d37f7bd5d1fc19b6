// The jungle map's level select. Nothing writes the jungle level keys, so only level 1 is open.
#pragma once

#include <string>

#include "progression/LevelSelectScreen.h"

class LockingManagementJungle : public MapScreen {
  ENG_COMPONENT(LockingManagementJungle)
  ENG_OPERATIONS
 public:
  static inline eng::RunStatic<int> LevelNumberJ{0};

  LockingManagementJungle();

  void LoadJungleLevel(int lvl) { chooseLevel(lvl); }
};
