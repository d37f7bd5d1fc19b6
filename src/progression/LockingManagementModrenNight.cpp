// The modern-night level select. Nothing opens its first level: one advert does.
#include "progression/LockingManagementModrenNight.h"

#include "shared/Keys.h"

namespace {
// Sets up the modern-night screen as a ScreenDesign row and its named operations. A locked choice
// goes straight to the video without asking getReward(), and an open one loads behind the held
// progress bar. Refreshing shows the button of an open level but does not hide that of a locked
// one.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementModrenNight",
    .keyPrefix = keys::MMLN,
    .levelNumber = &LockingManagementModrenNight::LevelNumberMMN,
    .mode = keys::modeModernNight,
    .sceneName = "",
    .openLook = LevelSelectScreen::OpenLook::ButtonShown,
    .lockedChoice = LevelSelectScreen::LockedChoice::AdvertAtOnce,
    .loading = LevelSelectScreen::Loading::HeldWithProgress,
    .firstLevelAlwaysOpen = false,
    .choiceLogLine = "LockingManagementModrenNight: modernNight",
    .unlockLogLine = "夜晚解锁",
};
}  // namespace

LockingManagementModrenNight::LockingManagementModrenNight() : LoadingBarScreen(kDesign) {}

const eng::OperationTable* LockingManagementModrenNight::operations() const {
  // Both unlock operations start at level 2, so neither opens level 1; its key is written when
  // level 1 itself is chosen and its video pays out.
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementModrenNight>({
      {"LoadLevel1", &LockingManagementModrenNight::LoadLevel1},
      {"LoadScene", &LockingManagementModrenNight::LoadScene},
      {"clickUnlockLevel", &LockingManagementModrenNight::clickUnlockLevel},
      {"unlockLevel", &LockingManagementModrenNight::unlockLevel},
      {"openInsert", &LockingManagementModrenNight::openInsert},
  });
  return &table;
}
