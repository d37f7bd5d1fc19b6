// The health notice and the launch guard in front of it.
#include "shell/gameHealth.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shell/ShellBridge.h"

namespace {
constexpr const char* kNoticeScene = "health";
constexpr const char* kLoadingScene = "LoadingScene";
constexpr float kNoticeSeconds = 3.0f;
}  // namespace

const eng::OperationTable* gameHealth::operations() const {
  static const eng::OperationTable table =
      eng::OperationTable::of<gameHealth>({{"DownHealth", &gameHealth::DownHealth}});
  return &table;
}

void gameHealth::Initialize() {
  if (eng::SceneManagement::activeSceneName() != kNoticeScene) eng::SceneManagement::LoadScene(kNoticeScene);
}

// Installed late, once the first scene is already up, the guard looks at that scene at once.
void gameHealth::InstallLaunchGuard(eng::Engine& engine) {
  HealthLaunchGuard& guard = engine.module<HealthLaunchGuard>();
  if (engine.scenes().activeSceneIndex() >= 0) guard.sceneLoaded();
}

void HealthLaunchGuard::sceneLoaded() {
  if (ran_) return;
  ran_ = true;
  gameHealth::Initialize();
}

void gameHealth::Start() {
  // Without a bridge the channel stays empty, which counts as a domestic store.
  std::string channel;
  if (Constant* bridge = shellBridge(kTypeName)) channel = bridge->getChannel();

  if (skipsNotice(channel)) {
    showNotice(false);
    DownHealth();
  } else {
    showNotice(true);
    Invoke("DownHealth", kNoticeSeconds);
  }
  // Written after the scene request on purpose: the loader switches only once this step is over.
  eng::PlayerPrefs::SetString(keys::lang, channel == "overseas" ? keys::langEnglish : keys::langChinese);
}

void gameHealth::DownHealth() { eng::SceneManagement::LoadScene(kLoadingScene); }

bool gameHealth::skipsNotice(const std::string& channel) {
  return channel == "none" || channel == "overseas" || channel == "hwedu";
}

void gameHealth::showNotice(bool show) {
  if (eng::GameObject* notice = health.get())
    notice->SetActive(show);
  else
    eng::Debug::LogError("gameHealth: the notice object 'health' is not set");
}
