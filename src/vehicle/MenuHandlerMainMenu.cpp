// The vehicle menu's panels and buttons.
#include "vehicle/MenuHandlerMainMenu.h"

#include "platform/application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Keys.h"
#include "vehicle/Showroom.h"
#include "vehicle/VehicleSupport.h"
#include "economy/ScoreManager.h"

namespace {
constexpr int kMenuFrameRate = 50;
// Added to the saved balance by each successful EarnVirtualItem call: a balance of 200 becomes
// 1700.
constexpr int kCoinsPerReward = 1500;
}  // namespace

// The table is a function-local static, built on the first call and shared by all instances. Its
// string keys are independent of the C++ names, so renaming a method does not rename its key.
const eng::OperationTable* MenuHandlerMainMenu::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MenuHandlerMainMenu>({
      {"EnableMenu", &MenuHandlerMainMenu::EnableMenu},
      {"OptionsMenu", &MenuHandlerMainMenu::OptionsMenu},
      {"GraphicsMenu", &MenuHandlerMainMenu::GraphicsMenu},
      {"EnableSound", &MenuHandlerMainMenu::EnableSound},
      {"EnableBackground", &MenuHandlerMainMenu::EnableBackground},
      {"DisableBackground", &MenuHandlerMainMenu::DisableBackground},
      {"ShowroomMenu", &MenuHandlerMainMenu::ShowroomMenu},
      {"SelectCar", &MenuHandlerMainMenu::SelectCar},
      {"SelectScene", &MenuHandlerMainMenu::SelectScene},
      {"StartScene", &MenuHandlerMainMenu::StartScene},
      {"LowGraphics", &MenuHandlerMainMenu::LowGraphics},
      {"MedGraphics", &MenuHandlerMainMenu::MedGraphics},
      {"HighGraphics", &MenuHandlerMainMenu::HighGraphics},
      {"EarnVirtualItem", &MenuHandlerMainMenu::EarnVirtualItem},
      {"Exit", &MenuHandlerMainMenu::Exit},
  });
  return &table;
}

// Reads the store on each call and keeps no copy, so a balance written elsewhere shows up at the
// next read.
int MenuHandlerMainMenu::playerCoins() const { return eng::PlayerPrefs::GetInt(keys::PlayerCoins, 0); }

// On a first run the sound key is only created: the volume and the picture stay as the scene has them.
void MenuHandlerMainMenu::Start() {
  // Replaces the faster time scale of 1.2 that SceneVehicleSpawner::Start sets for driving.
  eng::Time::setTimeScale(1.0f);
  eng::Application::setTargetFrameRate(kMenuFrameRate);
  if (!eng::PlayerPrefs::HasKey(keys::PlayerCoins)) eng::PlayerPrefs::SetInt(keys::PlayerCoins, 0);
  if (eng::PlayerPrefs::HasKey(keys::PlayerVolume)) {
    // A stored 0 means muted; any other number counts as sound on. The muted branch returns early
    // because the last line of Start sets soundsOn to true.
    if (eng::PlayerPrefs::GetInt(keys::PlayerVolume) == 0) {
      eng::AudioListener::setVolume(0.0f);
      showSoundPicture(soundsOFFSprite);
      soundsOn = false;
      return;
    }
    eng::AudioListener::setVolume(1.0f);
    showSoundPicture(soundsONSprite);
  } else {
    eng::PlayerPrefs::SetInt(keys::PlayerVolume, 1);
  }
  soundsOn = true;
}

// The label follows every change of the balance, the showroom's purchases included.
void MenuHandlerMainMenu::Update() {
  eng::Text* label = coinsLabel.get();
  if (!label) return;
  std::string shown = eng::toText(playerCoins());
  // Runs every frame, so the text is assigned only when the number differs from what the label
  // already shows.
  if (label->text != shown) label->text = std::move(shown);
}

void MenuHandlerMainMenu::EnableMenu(eng::GameObject* activeMenu) {
  // Hiding comes first because activeMenu may itself be one of these nine panels. The background
  // and the showroom are not in the list and keep their state. With a null argument all nine end
  // up hidden and an error is logged.
  for (auto* panel : {&entranceMenu, &optionsMenu, &graphicsMenu, &gameTypeMenu, &selectVehicleMenu,
                      &freeRideStagesMenu, &parkingStagesMenu, &getCoinsMenu, &loadingMenu})
    vehicle::setShown(*panel, false);
  if (activeMenu) activeMenu->SetActive(true);
  else eng::Debug::LogError("MenuHandlerMainMenu: EnableMenu was given no panel");
}

// Options and graphics exclude each other: opening one hides the other and clears its flag. With
// graphics open, one press swaps to options, and a second press leaves both closed.
void MenuHandlerMainMenu::OptionsMenu() {
  if (optionsMenuOn) {
    vehicle::setShown(optionsMenu, false);
    optionsMenuOn = false;
    return;
  }
  vehicle::setShown(optionsMenu, true);
  optionsMenuOn = true;
  vehicle::setShown(graphicsMenu, false);
  graphicsMenuOn = false;
}

void MenuHandlerMainMenu::GraphicsMenu() {
  if (graphicsMenuOn) {
    vehicle::setShown(graphicsMenu, false);
    graphicsMenuOn = false;
    return;
  }
  vehicle::setShown(graphicsMenu, true);
  graphicsMenuOn = true;
  vehicle::setShown(optionsMenu, false);
  optionsMenuOn = false;
}

void MenuHandlerMainMenu::EnableSound() {
  // Start and this method both keep soundsOn and the picture in step; the picture is chosen from
  // the state that the toggle returns.
  soundsOn = vehicle::toggleSound();
  showSoundPicture(soundsOn ? soundsONSprite : soundsOFFSprite);
}

void MenuHandlerMainMenu::EnableBackground() { vehicle::setShown(backgroundMenu, true); }

void MenuHandlerMainMenu::DisableBackground() { vehicle::setShown(backgroundMenu, false); }

// Each opening asks the Showroom for a car, while closing only hides the panel. If the scene has
// no Showroom, the panel still opens and an error is logged.
void MenuHandlerMainMenu::ShowroomMenu() {
  if (showroomMenuOn) {
    vehicle::setShown(showroom, false);
    showroomMenuOn = false;
    return;
  }
  vehicle::setShown(showroom, true);
  showroomMenuOn = true;
  if (Showroom* turntable = Showroom::Instance()) turntable->SpawnCar();
  else eng::Debug::LogError("MenuHandlerMainMenu: the scene has no Showroom");
}

// The index is saved unchecked. SceneVehicleSpawner reads it when a driving scene starts, and
// places no vehicle if it lies outside the catalogue.
void MenuHandlerMainMenu::SelectCar(int carIndex) { eng::PlayerPrefs::SetInt(keys::CarIndex, carIndex); }

// Only stores the choice; nothing loads until StartScene reads the same key, so a stage has to be
// selected first.
void MenuHandlerMainMenu::SelectScene(const std::string& selectedLevelIndex) {
  eng::PlayerPrefs::SetString(keys::SceneIndex, selectedLevelIndex);
}

// A stored name that is not a stage of the build is refused by the loader (logged); the menu stays.
void MenuHandlerMainMenu::StartScene() { eng::SceneManagement::LoadScene(eng::PlayerPrefs::GetString(keys::SceneIndex)); }

void MenuHandlerMainMenu::LowGraphics() { eng::Application::setQualityLevel(0); }

void MenuHandlerMainMenu::MedGraphics() { eng::Application::setQualityLevel(3); }

void MenuHandlerMainMenu::HighGraphics() { eng::Application::setQualityLevel(5); }

void MenuHandlerMainMenu::EarnVirtualItem(bool successful) {
  // The addition saturates, so a balance near the largest int stops there instead of turning
  // negative. The label follows at the next Update.
  if (successful) eng::PlayerPrefs::SetInt(keys::PlayerCoins, ScoreManager::saturatedAdd(playerCoins(), kCoinsPerReward));
}

void MenuHandlerMainMenu::Exit() { eng::Application::Quit(); }

void MenuHandlerMainMenu::showSoundPicture(const eng::PictureRef& picture) {
  if (eng::Image* image = soundSprite.get()) image->sprite = picture;
}
