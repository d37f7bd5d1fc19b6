// The desert map's level select.
#include "progression/LockingManagementDesert.h"

#include "shared/Keys.h"

namespace {
// Sets up the desert map as a ScreenDesign row plus one named operation. A choice goes through
// without a lock test, and the weapon room loads asynchronously with activation not held back. The
// mode value is the same as on the jungle and mountain maps, so the scene key "Desert" is what
// tells them apart.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementDesert",
    .keyPrefix = keys::L,
    .levelNumber = &LockingManagementDesert::LevelNumber,
    .mode = keys::modeNotModern,
    .sceneName = "Desert",
    .openLook = LevelSelectScreen::OpenLook::ButtonAndLockSwapped,
    .lockedChoice = LevelSelectScreen::LockedChoice::NoLockTest,
    .loading = LevelSelectScreen::Loading::ActivateWhenLoaded,
    .firstLevelAlwaysOpen = false,
    .choiceLogLine = "",
    .unlockLogLine = "",
};
}  // namespace

LockingManagementDesert::LockingManagementDesert() : MapScreen(kDesign) {}

const eng::OperationTable* LockingManagementDesert::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementDesert>({
      {"LoadDesertLevel", &LockingManagementDesert::LoadDesertLevel},
  });
  return &table;
}
