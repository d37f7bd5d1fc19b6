// Prey groups by level number.
#include "creatures/EnemyManager.h"

#include <string>

#include "hunt/LevelGround.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "progression/LockingManagementModren.h"

// The 1-based level number is used as the 0-based group index here: level 1 shows the second
// group, and the level manager's own switch (which subtracts 1) must not run beside it.
void EnemyManager::Start() {
  lvlNo = LockingManagementModren::LevelNumberMMD;
  for (std::size_t i = 0; i < enemyLevels.size(); ++i) {
    if (!enemyLevels[i]) {
      eng::Debug::LogError("EnemyManager: prey group " + std::to_string(i) + " is missing");
      continue;
    }
    enemyLevels[i]->SetActive(static_cast<int>(i) == lvlNo);
    if (static_cast<int>(i) == lvlNo)
      if (LevelGround* ground = enemyLevels[i]->GetComponent<LevelGround>()) ground->apply();
  }
}
