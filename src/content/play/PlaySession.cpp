// The headless run: engine, store, host, bot, the printed lines and the self-playing road.
#include "content/play/PlaySession.h"

#include "content/runner/ProgramStart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/ScreenBuild.h"
#include "creatures/DeerAi.h"
#include "creatures/DinoAi.h"
#include "hunt/GameMaster.h"
#include "hunt/GameMaster1.h"
#include "platform/log.h"
#include "platform/ui/Button.h"
#include "shared/Keys.h"

namespace play {
namespace {

// A key of one of the level families: its prefix, then the level number and nothing else.
bool isLevelFlag(const std::string& key) {
  for (keys::Key family : {keys::MMLD, keys::MMLN, keys::AL, keys::JL, keys::L, keys::ML}) {
    // A key that is just the prefix has to be dropped here: all_of is true for an empty range, so
    // the digit test below would accept it.
    if (key.size() <= family.size() || key.compare(0, family.size(), family) != 0) continue;
    const std::string number = key.substr(family.size());
    if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}

bool panelShown(const eng::Ref<eng::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

PlaySession::PlaySession(const PlayerOptions& options, std::string dataDir, std::FILE* out)
    : HeadlessRun(out), options_(options), dataDir_(std::move(dataDir)) {
  hostSettings_.channel = options.channel;
  hostSettings_.age = options.age;
}

PlaySession::~PlaySession() {
  if (engine_) engine_->prefs().Save();
}

void PlaySession::launch() {
  eng::EngineOptions engineOptions;
  engineOptions.dataDir = dataDir_;
  engineOptions.memoryStore = memoryStore_;
  engineOptions.seed = options_.seed;
  engineOptions.android = options_.host == HostKind::Simulated;
  engine_ = std::make_unique<eng::Engine>(engineOptions);
  if (options_.host == HostKind::Simulated) {
    simulatedHost_ = std::make_shared<HeadlessHost>(hostSettings_);
    engine_->app().setHost(simulatedHost_);
  }
  // Links are never opened by a headless run; the engine only records them.
  engine_->app().setLinkLauncher([](const std::string&) {});
  content::setScreenFolder(options_.screensDir);
  content::registerHuntingGame(*engine_);
  forgetScenes();
  reportedKills_.clear();
  engine_->StartFirstScene();
  noteSceneChange();
}

void PlaySession::restart() {
  // The old run ends first (its store is saved on the way out); the new one reads the same file,
  // or plays on the same store in memory.
  engine_.reset();
  launch();
}

void PlaySession::frame() {
  // The bot steers before the engine's frame so that this frame plays on its input. Kills are
  // noted last, after a new scene has emptied the set, so a reused address cannot hide a kill.
  if (botDriving_) bot_.steer(*engine_);
  engine_->Frame();
  if (simulatedHost_) simulatedHost_->deliver(*engine_);
  if (noteSceneChange()) reportedKills_.clear();
  noteKills();
}

bool PlaySession::resultShowing() const {
  if (auto* master = engine_->FindObjectOfType<GameMaster>())
    return panelShown(master->LevelCompletPanel) || panelShown(master->GameOverPanel);
  if (auto* mountain = engine_->FindObjectOfType<GameMaster1>())
    return panelShown(mountain->LevelCompletPanel) || panelShown(mountain->GameOverPanel);
  return false;
}

bool PlaySession::hunt(double timeoutSeconds) {
  const int limit = framesFor(timeoutSeconds);
  botDriving_ = true;
  bool shown = false;
  for (int i = 0; i < limit && !quitRequested() && !stopRequested(); ++i) {
    if ((shown = resultShowing())) break;
    frame();
  }
  botDriving_ = false;
  bot_.release(*engine_);
  return shown || resultShowing();
}

// A creature counts as killed once it has reported its death (and been paid for).
void PlaySession::noteKills() {
  // insert().second is true just the first time an address goes in, so a dead creature that stays
  // in the scene is printed once. The amount is fixed text, not read from the balance.
  for (DinoAi* dino : engine_->FindObjectsOfType<DinoAi>())
    if (!dino->togle && reportedKills_.insert(dino).second)
      std::fprintf(out(), "kill: %s (+40 coins)\n", dino->gameObject()->name().c_str());
  for (DeerAi* deer : engine_->FindObjectsOfType<DeerAi>())
    if (!deer->togle && reportedKills_.insert(deer).second)
      std::fprintf(out(), "kill: %s (+50 coins)\n", deer->gameObject()->name().c_str());
}

void PlaySession::printSummary(const std::string& outcome) {
  eng::PreferenceStore& store = engine_->prefs();
  std::string unlocked;
  for (const auto& [key, value] : store.entries()) {
    // The type is checked before std::get, which throws on a variant holding another type. A level
    // key with a text, or with a number other than 1, is left out.
    if (isLevelFlag(key) && std::holds_alternative<std::int32_t>(value) && std::get<std::int32_t>(value) == 1)
      unlocked += (unlocked.empty() ? "" : " ") + key;
  }
  std::fprintf(out(), "summary: outcome=%s coins=%d unlocked=%s\n", outcome.c_str(), store.GetInt(keys::HightScore),
               unlocked.empty() ? "-" : unlocked.c_str());
}

int PlaySession::autoplay() {
  std::string reached = "waiting for the main menu";  // the step under way, for a stopped run
  auto stop = [&](const std::string& why) {
    if (stopRequested()) {
      std::fprintf(out(), "autoplay: stopped by %s while %s\n", stopSignalName().c_str(), reached.c_str());
      printSummary("stopped");
      return stoppedStatus();
    }
    std::fprintf(out(), "autoplay: %s\n", why.c_str());
    printSummary("unfinished");
    return 1;
  };
  if (!untilScene("MainMenu", 30.0)) return stop("the main menu never came");
  reached = "in the main menu";
  frames(2);
  if (!press("PanelOpener", "Open", "ModePanel")) return stop("no button opens the mode choice");
  frame();
  if (!press("PanelOpener", "Open", "DayLevels")) return stop("no button opens the modern-day levels");
  frame();
  if (!press("LockingManagementModren", "LoadLevel1", "1")) return stop("no button for modern-day level 1");
  reached = "waiting for the weapon room";
  if (!untilScene("Inventory", 30.0)) return stop("the weapon room never came");
  reached = "in the weapon room";
  frames(framesFor(1.0));  // the shown weapon's model comes on after its switch delay
  if (!press("WeaponSwitch", "Play", std::nullopt)) return stop("no play button in the weapon room");
  reached = "waiting for the hunt";
  if (!untilScene("Jungle", 30.0)) return stop("the hunt never began");
  reached = "hunting in Jungle";
  if (!hunt(kDefaultHuntTimeout)) return stop("no result after " + std::to_string(int(kDefaultHuntTimeout)) + " s of hunting");
  auto* master = engine_->FindObjectOfType<GameMaster>();
  const bool won = master && panelShown(master->LevelCompletPanel);
  // The level clock starts at 500 s, so what it lost is the time the hunt took.
  const float huntSeconds = master ? 500.0f - master->TimeLeft : 0.0f;
  std::fprintf(out(), "result: %s after %.1f s of hunting, %.0f hit points left\n", won ? "level complete" : "game over",
               huntSeconds, master ? master->health : 0.0f);
  const bool back = won ? press("GameMaster", "Next", std::nullopt) : press("GameMaster", "MenuBack", std::nullopt);
  if (!back) return stop("no result button leads back to the menu");
  reached = "on the way back to the menu";
  if (!untilScene("MainMenu", 30.0)) return stop("the menu never came back");
  frames(2);
  if (stopRequested()) return stop("");
  printSummary(won ? "won" : "lost");
  return 0;
}

}  // namespace play
