// The main menu's controller.
#include "shell/MenuManager.h"

#include "economy/ScoreManager.h"
#include "platform/application.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "progression/LockingManagementModren.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shared/LocalizationManagers.h"
#include "shell/QualityChoice.h"
#include "shell/ShellBridge.h"

namespace {
// Placements reported to the host: the menu is shown, the menu's advert button.
constexpr int kMenuShownPlacement = 1;
constexpr int kMenuAdvertPlacement = 6;
// The quick start skips level select and weapon room: weapon 4, modern-day level number 15.
constexpr int kQuickStartWeapon = 4;
constexpr int kQuickStartLevel = 15;
constexpr int kAdvertCoins = 2000;
}  // namespace

const eng::OperationTable* MenuManager::operations() const {
  static const eng::OperationTable table = eng::OperationTable::of<MenuManager>({
      {"startGame", &MenuManager::startGame},
      {"Showroom", &MenuManager::Showroom},
      {"onChangeLangClick", &MenuManager::onChangeLangClick},
      {"AddCoins", &MenuManager::AddCoins},
      {"openInsert", &MenuManager::openInsert},
      {"ChangeState", &MenuManager::ChangeState},
      {"clickYS", &MenuManager::clickYS},
      {"MainQuit", &MenuManager::MainQuit},
      {"yes", &MenuManager::yes},
      {"No", &MenuManager::No},
      {"MoreGames", &MenuManager::MoreGames},
      {"moreGame", &MenuManager::moreGame},
      {"Rateus", &MenuManager::Rateus},
  });
  return &table;
}

// A level paused at time scale 0 may have led back here.
void MenuManager::Awake() {
  eng::Time::setTimeScale(1.0f);
  restoreQuality(engine());  // the graphics level picked on an earlier run
}

void MenuManager::Start() {
  eng::Time::setTimeScale(1.0f);
  if (Constant* bridge = shellBridge(kTypeName)) bridge->changeState(kMenuShownPlacement);
}

void MenuManager::startGame() {
  if (eng::GameObject* overlay = loadingSplash.get())
    overlay->SetActive(true);
  else
    eng::Debug::LogError("MenuManager: loadingSplash is not set");
  eng::PlayerPrefs::SetInt(keys::currentWeapon, kQuickStartWeapon);
  LockingManagementModren::LevelNumberMMD = kQuickStartLevel;
  eng::SceneManagement::LoadScene("Jungle1");
}

void MenuManager::Showroom() { eng::SceneManagement::LoadScene("Inventory"); }

void MenuManager::onChangeLangClick() {
  std::string language = toggledLanguage(eng::PlayerPrefs::GetString(keys::lang));
  eng::PlayerPrefs::SetString(keys::lang, language);
  LocalizationManagers::GetInstance()->setLang(language);
}

// The coins come only from the callback, which may run after the menu has gone: it finds the
// wallet of whatever scene is running then.
void MenuManager::AddCoins() {
  Constant* bridge = shellBridge(kTypeName);
  if (!bridge || !bridge->getReward()) return;
  bridge->openVideo([] {
    if (ScoreManager* wallet = ScoreManager::Instance())
      wallet->AddScore(kAdvertCoins);
    else
      eng::Debug::LogError("MenuManager: no coin wallet in the scene, the advert coins are not paid");
    eng::PlayerPrefs::Save();
  });
}

void MenuManager::openInsert() {
  eng::Debug::Log("insert");
  if (Constant* bridge = shellBridge(kTypeName)) bridge->changeState(kMenuAdvertPlacement);
}

void MenuManager::ChangeState(int Num) {
  if (Constant* bridge = shellBridge(kTypeName)) bridge->changeState(Num);
}

void MenuManager::clickYS() {
  if (Constant* bridge = shellBridge(kTypeName)) bridge->clickYS();
}

void MenuManager::MainQuit() { eng::Debug::Log("MainQuit"); }

void MenuManager::yes() { eng::Application::Quit(); }

void MenuManager::No() {
  if (eng::PlayerPrefs::GetString(keys::SoundOn) == keys::True && eng::PlayerPrefs::GetString(keys::MusicOn) == keys::True)
    unmuteSceneAudio();
}

// The more-games page is offered by the service buttons; these stay bound but do nothing.
void MenuManager::MoreGames() {}
void MenuManager::moreGame() {}
void MenuManager::Rateus() {}

// "zh" and "en" swap; anything else, an unset key included, becomes English.
std::string MenuManager::toggledLanguage(const std::string& current) {
  return std::string(current == keys::langEnglish ? keys::langChinese : keys::langEnglish);
}

void MenuManager::unmuteSceneAudio() {
  for (eng::AudioSource* source : engine().FindObjectsOfType<eng::AudioSource>()) source->mute = false;
}
