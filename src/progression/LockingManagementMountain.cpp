// The mountain map's level select; its levels open as the mountain hunt is won.
#include "progression/LockingManagementMountain.h"

#include "shared/Keys.h"

namespace {
// Sets up the mountain map as a ScreenDesign row plus one named operation. Locked levels have
// their buttons hidden and overlays shown, but a choice that does arrive is not tested against the
// key. It stores the number in LevelNumberM, calls LoadScene and records "Mountain" under the
// scene key.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementMountain",
    .keyPrefix = keys::ML,
    .levelNumber = &LockingManagementMountain::LevelNumberM,
    .mode = keys::modeNotModern,
    .sceneName = "Mountain",
    .openLook = LevelSelectScreen::OpenLook::ButtonAndLockSwapped,
    .lockedChoice = LevelSelectScreen::LockedChoice::NoLockTest,
    .loading = LevelSelectScreen::Loading::Synchronous,
    .firstLevelAlwaysOpen = false,
    .choiceLogLine = "",
    .unlockLogLine = "",
};
}  // namespace

LockingManagementMountain::LockingManagementMountain() : MapScreen(kDesign) {}

const eng::OperationTable* LockingManagementMountain::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementMountain>({
      {"LoadMountainLevel", &LockingManagementMountain::LoadMountainLevel},
  });
  return &table;
}
