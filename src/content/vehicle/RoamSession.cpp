// The vehicle template's headless run.
#include "content/vehicle/RoamSession.h"

#include "content/runner/ProgramStart.h"
#include "content/vehicle/VehicleRoam.h"
#include "shared/Keys.h"

namespace roam {
namespace {

// Runs the vehicle scenes without a window, holding one engine at a time. Launching creates the
// engine, registers the scenes and starts the first; it must come before any frame, since there is
// no engine until then. The self-driving run works through the same named operations the menus use
// and ends with a one-line summary.
constexpr double kAutoplayDriveSeconds = 12.0;

}  // namespace

RoamSession::RoamSession(const play::PlayerOptions& options, std::string dataDir, std::FILE* out)
    : HeadlessRun(out), options_(options), dataDir_(std::move(dataDir)) {}

RoamSession::~RoamSession() {
  // The engine is still empty if launch was never called, and then there is nothing to save.
  if (engine_) engine_->prefs().Save();
}

void RoamSession::launch() {
  eng::EngineOptions engineOptions;
  engineOptions.dataDir = dataDir_;
  engineOptions.memoryStore = memoryStore_;
  engineOptions.seed = options_.seed;
  engine_ = std::make_unique<eng::Engine>(engineOptions);
  // Links are never opened by a headless run; the engine only records them.
  engine_->app().setLinkLauncher([](const std::string&) {});
  registerVehicleRoam(*engine_);
  forgetScenes();
  engine_->StartFirstScene();
  noteSceneChange();
}

void RoamSession::restart() {
  // The old run ends first (its store is saved on the way out); the new one reads the same file,
  // or plays on the same store in memory.
  engine_.reset();
  launch();
}

void RoamSession::frame() {
  engine_->Frame();
  noteSceneChange();
}

int RoamSession::autoplay() {
  frames(2);
  call("MenuHandlerMainMenu", "SelectScene", "Town_Highway");
  call("MenuHandlerMainMenu", "SelectCar", "0");
  call("MenuHandlerMainMenu", "StartScene", std::nullopt);
  if (!untilScene("Town_Highway", kDefaultSceneTimeout)) {
    std::fprintf(out(), "summary: outcome=stuck scene=%s\n", engine_->scenes().activeSceneName().c_str());
    return 1;
  }
  eng::GameObject* car = engine_->FindWithTag("Player");
  const float startZ = car ? car->transform().position().z : 0.0f;
  call("VehicleDriver", "Drive", "100");
  frames(framesFor(kAutoplayDriveSeconds));
  car = engine_->FindWithTag("Player");
  const float driven = car ? car->transform().position().z - startZ : 0.0f;
  call("MenuHandlerGameplay", "MainMenu", std::nullopt);
  untilScene(std::string(kMenuScene), kDefaultSceneTimeout);
  if (play::stopRequested())
    std::fprintf(out(), "autoplay: stopped by %s while driving the day highway\n", play::stopSignalName().c_str());
  std::fprintf(out(), "summary: outcome=%s driven=%.0fm coins=%d\n", play::stopRequested() ? "stopped" : "drove", driven,
               engine_->prefs().GetInt(keys::PlayerCoins));
  return play::stopRequested() ? play::stoppedStatus() : 0;
}

std::string RoamSession::programStep(const play::ScenarioStep& step) {
  return "the vehicle template has no " + step.command + " step";
}

}  // namespace roam
