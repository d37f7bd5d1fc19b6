// The modern-day level select. Its first level is open from the first visit on.
#include "progression/LockingManagementModren.h"

#include "shared/Keys.h"

namespace {
// Sets up the modern-day screen as a ScreenDesign row and its named operations. An open level
// loads behind a bar with activation held until the bar has stood full; a locked one ends in a
// toast or an advert, as the bridge's getReward() decides. An open level's button is made
// pressable, and a locked one's is left as the scene set it.
const LevelSelectScreen::ScreenDesign kDesign{
    .name = "LockingManagementModren",
    .keyPrefix = keys::MMLD,
    .levelNumber = &LockingManagementModren::LevelNumberMMD,
    .mode = keys::modeModernDay,
    .sceneName = "",
    .openLook = LevelSelectScreen::OpenLook::ButtonInteractable,
    .lockedChoice = LevelSelectScreen::LockedChoice::ToastOrAdvert,
    .loading = LevelSelectScreen::Loading::HeldWithProgress,
    .firstLevelAlwaysOpen = true,
    .choiceLogLine = "",
    .unlockLogLine = "解锁",
};
}  // namespace

LockingManagementModren::LockingManagementModren() : LoadingBarScreen(kDesign) {}

const eng::OperationTable* LockingManagementModren::operations() const {
  // clickUnlockLevel opens the levels only through the video's callback, while unlockLevel writes
  // the keys at once.
  static const eng::OperationTable table = eng::OperationTable::of<LockingManagementModren>({
      {"LoadLevel1", &LockingManagementModren::LoadLevel1},
      {"LoadScene", &LockingManagementModren::LoadScene},
      {"clickUnlockLevel", &LockingManagementModren::clickUnlockLevel},
      {"unlockLevel", &LockingManagementModren::unlockLevel},
      {"openInsert", &LockingManagementModren::openInsert},
  });
  return &table;
}
