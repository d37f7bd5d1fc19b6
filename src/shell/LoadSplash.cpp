// The loading bar in front of the main menu.
#include "shell/LoadSplash.h"

#include <memory>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

namespace {
// The loader reports 0.9 once everything is in and only activation is held back.
constexpr float kLoadedProgress = 0.9f;
constexpr double kHoldSeconds = 2.0;
}  // namespace

void LoadSplash::Start() {
  // The scene before may have paused the game; the hold below waits in game time.
  eng::Time::setTimeScale(1.0f);
  showCaption();
  if (!loadingImg) eng::Debug::LogError("LoadSplash: loadingImg is not set, the menu loads without a bar");
  StartCoroutine(Load());
}

eng::Routine LoadSplash::Load() {
  std::shared_ptr<eng::AsyncOperation> menu = eng::SceneManagement::LoadSceneAsync("MainMenu");
  if (!menu) {
    eng::Debug::LogError("LoadSplash: the main menu could not be loaded");
    co_return;
  }
  menu->allowSceneActivation = false;
  while (!menu->isDone()) {
    showProgress(menu->progress());
    if (menu->progress() >= kLoadedProgress) {
      co_await eng::WaitSeconds(kHoldSeconds);
      menu->allowSceneActivation = true;
    }
    eng::Debug::Log(eng::toText(menu->progress()));
    co_await eng::NextFrame();
  }
}

void LoadSplash::showCaption() {
  if (eng::Text* caption = loadingText.get())
    caption->text = "加载中...";
  else
    eng::Debug::LogError("LoadSplash: loadingText is not set");
}

void LoadSplash::showProgress(float progress) {
  if (eng::Image* bar = loadingImg.get()) bar->fillAmount = progress;
}
