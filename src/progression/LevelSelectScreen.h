// What the six level-select screens share: one button and one lock overlay per level from the
// second on, a loading overlay, a static level number handed to the next scenes, and the road from
// a chosen level into the weapon room. Each screen is this design plus one row of ScreenDesign.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/statics.h"

namespace eng {
class AsyncOperation;
class GameObject;
class Image;
class Text;
}  // namespace eng

class LevelSelectScreen : public eng::Component {
 public:
  // Element i belongs to level i + 2: the first level's button is never locked by the screen.
  std::vector<eng::Ref<eng::GameObject>> LevelsNo;
  std::vector<eng::Ref<eng::GameObject>> LevelLocked;
  eng::Ref<eng::GameObject> LoadingSplash;

  void Awake() override;
  void Start() override;
  void Update() override;

  // How an open level looks: its button made pressable, its button shown, or button and lock
  // overlay swapped (a locked level's button is hidden).
  enum class OpenLook { ButtonInteractable, ButtonShown, ButtonAndLockSwapped };
  enum class LockedChoice { ToastOrAdvert, AdvertAtOnce, NoLockTest };
  enum class Loading { HeldWithProgress, ToggledWithProgress, ActivateWhenLoaded, Synchronous };

  // The differences between the screens, as data.
  struct ScreenDesign {
    std::string_view name;            // class name, for error lines
    std::string_view keyPrefix;       // level family of the saved keys
    eng::RunStatic<int>* levelNumber;
    std::string_view mode;            // written under "mode" when a level is chosen
    std::string_view sceneName;       // written under "scene" when a level is chosen, or empty
    OpenLook openLook;
    LockedChoice lockedChoice;
    Loading loading;
    bool firstLevelAlwaysOpen;        // writes the level-1 key at creation
    std::string_view choiceLogLine;   // debug line after "mode", or empty
    std::string_view unlockLogLine;   // debug line before each level number unlocked by advert
  };

 protected:
  explicit LevelSelectScreen(const ScreenDesign& design) : design_(design) {}

  // The loading-bar screens show progress; the map screens refresh only while their level
  // selection panel is up.
  virtual void showProgress(float /*fill*/, const std::string& /*text*/) {}
  virtual bool refreshAllowed() { return true; }

  // The operations the level buttons and the unlock controls reach.
  void chooseLevel(int lvl);
  void recordScene(const std::string& scene);
  void requestUnlockAll();
  void unlockAll();
  void logInsertPlacement();
  // Logs a scene-data fault once per screen, not once per frame.
  void reportOnce(const std::string& fault);

 private:
  std::string levelKey(int level) const;
  int levelCount() const { return static_cast<int>(LevelsNo.size()) + 1; }
  void refreshLevel(std::size_t index);
  void startLevel(int lvl);
  void offerUnlockAdvert(int lvl);
  void startLoading();
  // Loads the weapon room behind the loading overlay, the bar held full for 2 s at the end.
  eng::Routine ShowAds();
  eng::Routine idleHalfSecond();
  bool beginInventoryLoad(std::shared_ptr<eng::AsyncOperation>& load);

  ScreenDesign design_;
  std::set<std::string> reported_;
};

// The modern and ancient screens: a progress bar and percentage on the loading overlay.
class LoadingBarScreen : public LevelSelectScreen {
 public:
  eng::Ref<eng::Image> loadingImg;
  eng::Ref<eng::Text> textAny;

 protected:
  using LevelSelectScreen::LevelSelectScreen;
  void showProgress(float fill, const std::string& text) override;
};

// The map screens (desert, jungle, mountain): refreshed only while their selection panel shows.
class MapScreen : public LevelSelectScreen {
 public:
  eng::Ref<eng::GameObject> LevelSelection;

 protected:
  using LevelSelectScreen::LevelSelectScreen;
  bool refreshAllowed() override;
};
