// One headless run of the hunting game: the engine with the game's scenes, the player's store,
// the publisher's host (desktop or simulated), the hunting bot, and the lines printed on the way
// (scene changes, kills, the summary). Scripted play and the self-playing road run on it.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "content/play/HeadlessHost.h"
#include "content/play/HuntBot.h"
#include "content/play/PlayerOptions.h"
#include "content/play/Scenario.h"
#include "platform/engine.h"

namespace play {

class PlaySession {
 public:
  // Game seconds a scene or a hunt is waited for when the scenario names no timeout.
  static constexpr double kDefaultSceneTimeout = 30.0;
  static constexpr double kDefaultHuntTimeout = 600.0;

  // The data directory is already resolved (empty: the store lives in memory only).
  PlaySession(const PlayerOptions& options, std::string dataDir, std::FILE* out);
  ~PlaySession();

  // Creates the engine and starts the first scene; `restart` does it again on the same store.
  void launch();
  void restart();
  eng::Engine& engine() { return *engine_; }
  HostSettings& host() { return hostSettings_; }

  // One runner frame: the bot's input if it drives, the engine's frame, the host's reports, and
  // the lines for a new scene or a kill.
  void frame();
  void frames(int count);
  int framesFor(double seconds) const;
  bool untilScene(const std::string& name, double timeoutSeconds);
  // The bot hunts until a result panel shows; false when the time ran out first.
  bool hunt(double timeoutSeconds);
  bool resultShowing() const;
  bool quitRequested() const;

  // The shown, pressable button bound to Class.operation (and argument); false when none is.
  bool press(const std::string& className, const std::string& operation, const std::optional<std::string>& argument);
  // Runs the operation on the first active component of that class; false when there is none.
  bool call(const std::string& className, const std::string& operation, const std::optional<std::string>& argument);
  eng::GameObject* findObject(const std::string& name) const;

  // The self-playing road: start-up, menu, modern-day level 1, weapon room, hunt, result, menu.
  int autoplay();
  int runScenario(const Scenario& scenario);

  void printSummary(const std::string& outcome);

 private:
  std::string runStep(const ScenarioStep& step);
  void noteSceneChange();
  void noteKills();

  PlayerOptions options_;
  std::string dataDir_;
  std::FILE* out_;
  HostSettings hostSettings_;
  std::shared_ptr<HeadlessHost> simulatedHost_;
  std::unique_ptr<eng::Engine> engine_;
  HuntBot bot_;
  bool botDriving_ = false;
  int seenLoads_ = -1;
  int framesInScene_ = 0;  // frames run since the last scene switch
  std::set<const void*> reportedKills_;
};

}  // namespace play
