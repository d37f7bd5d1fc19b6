// The ancient level select: locks are only shown, any level goes on to the weapon room.
#include "progression/LockingManagementAncient.h"

#include "shared/Keys.h"

namespace {
// Describes the ancient screen as one ScreenDesign row and pairs operation names with its methods;
// LevelSelectScreen does the work. A choice skips the lock test, stores its number in
// LevelNumberAncient and loads behind the progress bar. As sceneName is empty, a choice leaves the
// scene key to LoadScene.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementAncient",
    .keyPrefix = keys::AL,
    .levelNumber = &LockingManagementAncient::LevelNumberAncient,
    .mode = keys::modeAncient,
    .sceneName = "",
    .openLook = LevelSelectScreen::OpenLook::ButtonAndLockSwapped,
    .lockedChoice = LevelSelectScreen::LockedChoice::NoLockTest,
    .loading = LevelSelectScreen::Loading::ToggledWithProgress,
    .firstLevelAlwaysOpen = false,
    .choiceLogLine = "LockingManagementAncient: ancient",
    .unlockLogLine = "",
};
}  // namespace

LockingManagementAncient::LockingManagementAncient() : LoadingBarScreen(kDesign) {}

const eng::OperationTable* LockingManagementAncient::operations() const {
  // Built on the first call and kept for the whole run, so the returned pointer stays valid.
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementAncient>({
      {"LoadLevel1", &LockingManagementAncient::LoadLevel1},
      {"LoadScene", &LockingManagementAncient::LoadScene},
  });
  return &table;
}
