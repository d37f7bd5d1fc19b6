// The level-select road shared by every mode's screen: locks from the saved level keys, the
// choice of a level, the unlock adverts and the load of the weapon room.
#include "progression/LevelSelectScreen.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Constant.h"
#include "shared/Keys.h"

namespace {

// Runs a level-select screen from its ScreenDesign row. While refreshing is allowed, each Update
// copies the saved level keys onto the buttons and lock overlays; a chosen level either starts the
// weapon room load or leads to an unlock offer. The two paths meet only in the saved keys: an
// advert's reward writes a key, and a later refresh shows the level open. The loading style
// decides whether a coroutine drives a progress bar or the scene is simply loaded.
constexpr std::string_view kWeaponRoom = "Inventory";
constexpr std::string_view kLockedToast = "该关卡尚未解锁！";
constexpr int kWeaponRoomLoadState = 9;
// The loader stops at 0.9 while activation is held back: a full bar from there on.
constexpr float kHoldProgress = 0.9f;
constexpr float kHoldPercent = 90.0f;  // the ancient screen compares the shown percentage
constexpr double kFullBarHold = 2.0;
constexpr double kMapIdleWait = 0.5;

void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.get()) o->SetActive(shown);
}

// Writes every still-locked level of the screen open. Needs nothing of the screen itself, so an
// advert watched after the menu has gone still pays.
void unlockLevels(std::string_view prefix, int lastLevel, std::string_view logLine) {
  // Starts at 2 because the first level has no entry in LevelsNo, so its key is left untouched
  // here. With nine buttons levelCount() is 10 and levels 2 to 10 are visited.
  for (int level = 2; level <= lastLevel; ++level) {
    std::string key = keys::levelKey(prefix, level);
    if (eng::PlayerPrefs::GetInt(key) != 0) continue;
    eng::Debug::Log(std::string(logLine) + eng::toText(level));
    eng::PlayerPrefs::SetInt(key, 1);
  }
}

}  // namespace

void LevelSelectScreen::Awake() {
  // refreshLevel starts at level 2, but chooseLevel tests the level 1 key too: without this write
  // the first level would be treated as locked on a screen that tests locks.
  if (design_.firstLevelAlwaysOpen) eng::PlayerPrefs::SetInt(levelKey(1), 1);
}

void LevelSelectScreen::Start() { setShown(LoadingSplash, false); }

void LevelSelectScreen::Update() {
  if (!refreshAllowed()) return;
  for (std::size_t i = 0; i < LevelsNo.size(); ++i) refreshLevel(i);
}

void LevelSelectScreen::chooseLevel(int lvl) {
  // With NoLockTest the key is not even read, so a level starts whatever its lock overlay shows.
  if (design_.lockedChoice == LockedChoice::NoLockTest || eng::PlayerPrefs::GetInt(levelKey(lvl)) != 0) {
    startLevel(lvl);
    return;
  }
  offerUnlockAdvert(lvl);
}

void LevelSelectScreen::recordScene(const std::string& scene) { eng::PlayerPrefs::SetString(keys::scene, scene); }

void LevelSelectScreen::requestUnlockAll() {
  Constant* bridge = Constant::get();
  if (!bridge) {
    eng::Debug::LogError(std::string(design_.name) + ": no publisher bridge, the levels stay locked");
    return;
  }
  // The callback captures its own strings and the level count instead of the screen, because it
  // may run after the screen is gone. Capturing this would leave it with a dangling pointer.
  bridge->openVideo([prefix = std::string(design_.keyPrefix), last = levelCount(),
                     line = std::string(design_.unlockLogLine)] { unlockLevels(prefix, last, line); });
}

void LevelSelectScreen::unlockAll() { unlockLevels(design_.keyPrefix, levelCount(), design_.unlockLogLine); }

void LevelSelectScreen::logInsertPlacement() { eng::Debug::Log("LockingManagementModren"); }

void LevelSelectScreen::reportOnce(const std::string& fault) {
  // insert reports true only for a text not yet in the set. The text itself is the key, so the
  // same fault on two levels is logged once for each.
  if (reported_.insert(fault).second) eng::Debug::LogError(std::string(design_.name) + ": " + fault);
}

std::string LevelSelectScreen::levelKey(int level) const { return keys::levelKey(design_.keyPrefix, level); }

void LevelSelectScreen::refreshLevel(std::size_t index) {
  // Index 0 is level 2, so index 4 reads the key of level 6 and uses element 4 of both lists.
  const int level = static_cast<int>(index) + 2;
  eng::GameObject* button = LevelsNo[index].get();
  // A lock list shorter than the button list gives null here and is reported, instead of being
  // read past its end.
  eng::GameObject* lock = index < LevelLocked.size() ? LevelLocked[index].get() : nullptr;
  if (!button) reportOnce("level " + eng::toText(level) + " has no button");
  if (!lock) reportOnce("level " + eng::toText(level) + " has no lock overlay");

  const bool open = eng::PlayerPrefs::GetInt(levelKey(level)) == 1;
  if (lock) lock->SetActive(!open);
  // The overlay has already been set by now, so a missing button does not keep the lock from
  // following the key.
  if (!button) return;
  if (open && design_.openLook == OpenLook::ButtonInteractable) {
    if (auto* pressable = button->GetComponent<eng::Button>())
      pressable->interactable = true;
    else
      reportOnce("the button of level " + eng::toText(level) + " cannot be pressed");
  } else if (open) {
    button->SetActive(true);
  } else if (design_.openLook == OpenLook::ButtonAndLockSwapped) {
    button->SetActive(false);
  }
  // Otherwise a locked level keeps its button as the scene left it: the refresh never disables one.
}

void LevelSelectScreen::startLevel(int lvl) {
  // Stored before any load is requested, so the number is in place for the scenes that follow.
  if (design_.levelNumber) *design_.levelNumber = lvl;
  setShown(LoadingSplash, true);
  startLoading();
  eng::PlayerPrefs::SetString(keys::mode, design_.mode);
  // Screens with an empty sceneName leave the scene key alone, which keeps what recordScene last
  // stored there.
  if (!design_.sceneName.empty()) eng::PlayerPrefs::SetString(keys::scene, design_.sceneName);
  if (!design_.choiceLogLine.empty()) eng::Debug::Log(design_.choiceLogLine);
}

void LevelSelectScreen::offerUnlockAdvert(int lvl) {
  Constant* bridge = Constant::get();
  if (!bridge) {
    eng::Debug::LogError(std::string(design_.name) + ": no publisher bridge, level " + eng::toText(lvl) + " stays locked");
    return;
  }
  // Only ToastOrAdvert asks the bridge first: a false getReward() ends in the toast. AdvertAtOnce
  // skips the question and goes straight to the video.
  if (design_.lockedChoice == LockedChoice::ToastOrAdvert && !bridge->getReward()) {
    bridge->showTip(std::string(kLockedToast));
    return;
  }
  // Only unlocks: the player presses the level again once the lock has gone.
  bridge->openVideo([key = levelKey(lvl)] { eng::PlayerPrefs::SetInt(key, 1); });
}

void LevelSelectScreen::startLoading() {
  // Both progress styles share ShowAds, which requests the load itself and tells the two apart
  // later. The other styles request it here and never call showProgress.
  switch (design_.loading) {
    case Loading::HeldWithProgress:
    case Loading::ToggledWithProgress:
      StartCoroutine(ShowAds());
      return;
    case Loading::ActivateWhenLoaded:
      StartCoroutine(idleHalfSecond());
      engine().scenes().LoadSceneAsync(kWeaponRoom);
      return;
    case Loading::Synchronous:
      StartCoroutine(idleHalfSecond());
      engine().scenes().LoadScene(kWeaponRoom);
      return;
  }
}

// Returns false only when no operation came back. The toggled style leaves early, with activation
// untouched and nothing reported to the bridge; ShowAds then sets the hold inside its loop.
bool LevelSelectScreen::beginInventoryLoad(std::shared_ptr<eng::AsyncOperation>& load) {
  load = engine().scenes().LoadSceneAsync(kWeaponRoom);
  if (!load) return false;  // the loader has logged why
  if (design_.loading == Loading::ToggledWithProgress) return true;
  // Keeps the weapon room from taking over before the bar has been shown full; ShowAds lifts this
  // after its wait. A missing bridge is only logged and the load goes on.
  load->allowSceneActivation = false;
  if (Constant* bridge = Constant::get())
    bridge->changeState(kWeaponRoomLoadState);
  else
    eng::Debug::LogError(std::string(design_.name) + ": no publisher bridge to report the weapon room load");
  return true;
}

eng::Routine LevelSelectScreen::ShowAds() {
  std::shared_ptr<eng::AsyncOperation> load;
  if (!beginInventoryLoad(load)) co_return;
  // The ancient screen turns activation off again on every pass; the others hold it from the start.
  const bool toggles = design_.loading == Loading::ToggledWithProgress;
  while (!load->isDone()) {
    const float progress = load->progress();
    showProgress(progress, eng::toText(progress * 100.0f) + "%");
    if (toggles) load->allowSceneActivation = false;
    const bool atHold = toggles ? progress * 100.0f >= kHoldPercent : progress >= kHoldProgress;
    if (atHold) {
      // The bar jumps to full while the label keeps the loader's own figure: at progress 0.9 the
      // fill is 1.0 but the text is built from about 90.
      showProgress(1.0f, eng::toText(progress * 100.0f) + "%");
      co_await eng::WaitSeconds(kFullBarHold);
      load->allowSceneActivation = true;
    }
    // Gives the released load a frame to finish. If it is still not done, the next pass reaches
    // the hold point again and waits another 2 s; the toggled style also withdraws activation
    // meanwhile.
    co_await eng::NextFrame();
  }
}

eng::Routine LevelSelectScreen::idleHalfSecond() { co_await eng::WaitSeconds(kMapIdleWait); }

// Bar and label are checked separately, so a scene with just one of them still shows that one.
void LoadingBarScreen::showProgress(float fill, const std::string& text) {
  if (eng::Image* bar = loadingImg.get())
    bar->fillAmount = fill;
  else
    reportOnce("no loading bar");
  if (eng::Text* label = textAny.get())
    label->text = text;
  else
    reportOnce("no loading percentage label");
}

// False without a panel, so Update then leaves the locks alone. chooseLevel does not ask this, so
// choosing a level still works.
bool MapScreen::refreshAllowed() {
  const eng::GameObject* selection = LevelSelection.get();
  if (!selection) reportOnce("LevelSelection is not set, the locks are never refreshed");
  return selection && selection->activeSelf();
}
