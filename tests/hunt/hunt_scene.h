// A small hunting scene for the level manager's tests: "GameManager" with the manager, the wallet
// and the level music, the four panels, the player, prey groups tagged "Flesh", the bridge and
// its callback receiver; plus a main menu and a weapon room with a wallet each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/ScoreManager.h"
#include "hunt/GameMaster.h"
#include "platform/application.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine.h"
#include "platform/kit/FPSPlayer.h"
#include "platform/ui/Text.h"
#include "shared/Constant.h"
#include "shared/Keys.h"
#include "shared/RewardNode.h"

struct HuntOptions {
  bool android = false;   // on a phone the scripted host decides whether a video is watched
  bool bridge = true;
  bool wallet = true;
  bool player = true;
  int groups = 3;
  int preyPerGroup = 2;
  std::string mode = "modernDay";
};

class HuntScene {
  // First, so the engine below is built with it.
  HuntOptions options_;

 public:
  explicit HuntScene(HuntOptions options = {})
      : options_(std::move(options)), engine(engineOptions(options_)) {
    eng::Debug::clear();
    host = std::make_shared<eng::ScriptedHost>();
    for (const char* method : {"openVideo", "changeState"}) host->answer(method, eng::HostValue{});
    host->answer("getReward", eng::HostValue{true});
    engine.app().setHost(host);
    engine.prefs().SetString(keys::mode, options_.mode);
    engine.prefs().SetString(keys::MusicOn, "True");
    engine.scenes().addScene("Jungle", [this](eng::Engine& e) { buildHunt(e); });
    engine.scenes().addScene("MainMenu", [](eng::Engine& e) { buildWalletOnly(e, "MainMenuWallet"); });
    engine.scenes().addScene("Inventory", [](eng::Engine& e) { buildWalletOnly(e, "InventoryWallet"); });
  }

  // Loads the hunt and runs its first frame (the manager's start and first check).
  void start() {
    engine.StartFirstScene();
    engine.Frame();
  }

  // Every prey of every group leaves the count, as when their objects are removed.
  void killAllPrey() {
    for (eng::GameObject* prey : engine.FindGameObjectsWithTag("Flesh")) engine.Destroy(prey);
  }
  void hostReportsWatched() { engine.app().sendToReceiver("RewardNode", "RewardSuccess", ""); }
  int placements(int num) const {
    int n = 0;
    for (const auto& c : host->calls())
      if (c.method == "changeState" && c.argument == eng::HostArgument{num}) ++n;
    return n;
  }
  int placementLogs(int num) const { return eng::Debug::count("changeState" + std::to_string(num)); }

  eng::Engine engine;
  std::shared_ptr<eng::ScriptedHost> host;
  GameMaster* master = nullptr;
  ScoreManager* wallet = nullptr;
  eng::AudioSource* music = nullptr;
  eng::AudioSource* birds = nullptr;
  eng::kit::FPSPlayer* player = nullptr;
  eng::GameObject *gamePlay = nullptr, *pause = nullptr, *gameOver = nullptr, *complete = nullptr;
  eng::GameObject *crossPromo = nullptr, *splash = nullptr, *backBtn = nullptr, *backBtn1 = nullptr;
  eng::GameObject* startPoint = nullptr;
  eng::Text *timer = nullptr, *enemies = nullptr, *healthText = nullptr;
  std::vector<eng::GameObject*> groups;

 private:
  static eng::EngineOptions engineOptions(const HuntOptions& hunt) {
    eng::EngineOptions options;
    options.android = hunt.android;
    return options;
  }
  static void buildWalletOnly(eng::Engine& e, const char* name) { e.CreateObject(name)->AddComponent<ScoreManager>(); }

  eng::GameObject* panel(eng::Engine& e, const char* name) { return e.CreateObject(name); }

  void buildHunt(eng::Engine& e) {
    groups.clear();
    if (options_.bridge) {
      e.CreateObject("Constant")->AddComponent<Constant>()->isTest = false;
      e.CreateObject("RewardNode")->AddComponent<RewardNode>();
    }
    eng::GameObject* manager = e.CreateObject("GameManager");
    music = manager->AddComponent<eng::AudioSource>();
    master = manager->AddComponent<GameMaster>();
    wallet = options_.wallet ? manager->AddComponent<ScoreManager>() : nullptr;
    birds = e.CreateObject("Birds")->AddComponent<eng::AudioSource>();

    gamePlay = panel(e, "GamePlayPanel");
    pause = panel(e, "PausePanel");
    gameOver = panel(e, "GameOverPanel");
    complete = panel(e, "LevelCompletPanel");
    crossPromo = panel(e, "CrossPromo");
    splash = panel(e, "LoadingSplash");
    backBtn = e.CreateObject("BackBtn", gameOver);
    backBtn1 = e.CreateObject("BackBtn_1", complete);
    for (eng::GameObject* o : {pause, gameOver, complete, crossPromo, backBtn, backBtn1}) o->SetActive(false);
    timer = e.CreateObject("Timer", gamePlay)->AddComponent<eng::Text>();
    enemies = e.CreateObject("Enemies", gamePlay)->AddComponent<eng::Text>();
    healthText = e.CreateObject("Health", gamePlay)->AddComponent<eng::Text>();
    startPoint = e.CreateObject("StartPoint");
    startPoint->transform().setPosition({10.0f, 0.0f, -4.0f});

    eng::GameObject* playerObject = e.CreateObject("Player");
    playerObject->setTag("Player");
    player = playerObject->AddComponent<eng::kit::FPSPlayer>();

    for (int g = 0; g < options_.groups; ++g) {
      eng::GameObject* group = e.CreateObject("Level" + std::to_string(g + 1));
      for (int p = 0; p < options_.preyPerGroup; ++p)
        e.CreateObject("Prey" + std::to_string(p), group)->setTag("Flesh");
      groups.push_back(group);
      master->enemyLevels.emplace_back(group);
    }
    master->GamePlayPanel = gamePlay;
    master->PausePanel = pause;
    master->GameOverPanel = gameOver;
    master->LevelCompletPanel = complete;
    master->CrossPromo = crossPromo;
    master->LoadingSplash = splash;
    master->TimerTex = timer;
    master->enemyLeft = enemies;
    master->HealthText = healthText;
    if (options_.player) master->PlayerHealth = player;
    master->StartPoint = startPoint;
    master->BackBtn = backBtn;
    master->BackBtn_1 = backBtn1;
    master->TimeLeft = 120.0f;  // the scene's own clock, used by modes that prepare no level
  }
};
