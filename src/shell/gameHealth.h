// The health-notice scene: the launch guard that always starts the app here, the channel decision
// (show the notice for 3 s or pass straight through) and this launch's text language.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/object.h"

class gameHealth : public eng::Component {
  ENG_COMPONENT(gameHealth)
  ENG_OPERATIONS
 public:
  eng::Ref<eng::GameObject> health;

  // Sends the app to "health" when the first scene loaded is any other one.
  static void Initialize();
  // Runs Initialize once, after the first scene of this engine has been built. The app installs
  // it before it starts the first scene.
  static void InstallLaunchGuard(eng::Engine& engine);

  void Start() override;

  void DownHealth();

 private:
  static bool skipsNotice(const std::string& channel);
  void showNotice(bool show);
};

// Engine module behind InstallLaunchGuard: the guard looks at the first scene only.
class HealthLaunchGuard : public eng::EngineModule {
 public:
  explicit HealthLaunchGuard(eng::Engine&) {}
  void sceneLoaded() override;

 private:
  bool ran_ = false;
};
