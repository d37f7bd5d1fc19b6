// The jungle map's level select.
#include "progression/LockingManagementJungle.h"

#include "shared/Keys.h"

namespace {
// Sets up the jungle map as a ScreenDesign row plus one named operation. A choice goes through
// without a lock test, stores its number in LevelNumberJ and asks for the weapon room with
// LoadScene rather than the asynchronous call.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementJungle",
    .keyPrefix = keys::JL,
    .levelNumber = &LockingManagementJungle::LevelNumberJ,
    .mode = keys::modeNotModern,
    .sceneName = "Jungle",
    .openLook = LevelSelectScreen::OpenLook::ButtonAndLockSwapped,
    .lockedChoice = LevelSelectScreen::LockedChoice::NoLockTest,
    .loading = LevelSelectScreen::Loading::Synchronous,
    .firstLevelAlwaysOpen = false,
    .choiceLogLine = "",
    .unlockLogLine = "",
};
}  // namespace

// The base keeps its own copy of the row, so the shared constant is never changed through a
// screen.
LockingManagementJungle::LockingManagementJungle() : MapScreen(kDesign) {}

const eng::OperationTable* LockingManagementJungle::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementJungle>({
      {"LoadJungleLevel", &LockingManagementJungle::LoadJungleLevel},
  });
  return &table;
}
