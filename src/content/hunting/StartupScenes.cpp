// The start of every launch: the health notice with the publisher bridge, then the loading
// screen in front of the main menu.
#include "content/hunting/HuntingGame.h"
#include "content/hunting/SceneKit.h"
#include "content/hunting/ScreenBuild.h"
#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/Constant.h"
#include "shared/RewardNode.h"
#include "shell/Health.h"
#include "shell/LoadSplash.h"
#include "shell/LoadingBg.h"
#include "shell/gameHealth.h"

namespace content {

namespace {
void screenCamera(eng::Engine& e) {
  eng::GameObject* cam = object(e, "Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<eng::Camera>();
}
}  // namespace

void buildHealth(eng::Engine& e) {
  screenCamera(e);
  // The bridge and its receiver sit on root objects of their own: both are kept across loads,
  // and so is everything below them.
  e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
  e.CreateObject("RewardNode")->AddComponent<RewardNode>();

  eng::GameObject* canvas = panel(e, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* notice = picture(e, "health", canvas, "health_bg")->gameObject();
  eng::GameObject* manager = object(e, "HealthManager");
  manager->AddComponent<gameHealth>()->health = notice;
  manager->AddComponent<Health>();
  buildScreen(canvas, "health");
}

void buildLoadingScene(eng::Engine& e) {
  screenCamera(e);
  eng::GameObject* canvas = panel(e, "Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::Image* background = picture(e, "LoadingBg", canvas, "loading_bg0");
  auto* rotation = background->gameObject()->AddComponent<LoadingBg>();
  for (const char* name : {"loading_bg0", "loading_bg1", "loading_bg2"}) rotation->bg.push_back(eng::makePicture(name));

  eng::GameObject* loadPanel = panel(e, "LoadPanel", canvas);
  eng::Image* bar = picture(e, "LoadingBar", loadPanel, "loading_bar");
  bar->fillAmount = 0.0f;
  eng::Text* caption = label(e, "LoadingText", loadPanel);
  auto* splash = object(e, "LoadSplash")->AddComponent<LoadSplash>();
  splash->LoadPanel = loadPanel;
  splash->loadingText = caption;
  splash->loadingImg = bar;
  buildScreen(canvas, "loading");
}

}  // namespace content
