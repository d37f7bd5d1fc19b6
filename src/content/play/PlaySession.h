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
#include "content/runner/HeadlessRun.h"
#include "content/runner/PlayerOptions.h"
#include "content/runner/Scenario.h"
#include "platform/engine.h"

namespace play {

class PlaySession : public HeadlessRun {
 public:
  // Game seconds a hunt is waited for when the scenario names no timeout.
  static constexpr double kDefaultHuntTimeout = 600.0;

  // The data directory is already resolved (empty: the store lives in memory only).
  PlaySession(const PlayerOptions& options, std::string dataDir, std::FILE* out);
  ~PlaySession() override;

  // Creates the engine and starts the first scene; `restart` does it again on the same store.
  void launch();
  void restart() override;
  eng::Engine& engine() override { return *engine_; }
  const eng::Engine& engine() const override { return *engine_; }
  HostSettings& host() { return hostSettings_; }

  // One runner frame: the bot's input if it drives, the engine's frame, the host's reports, and
  // the lines for a new scene or a kill.
  void frame() override;
  // The bot hunts until a result panel shows; false when the time ran out first.
  bool hunt(double timeoutSeconds);
  bool resultShowing() const;

  // The self-playing road: start-up, menu, modern-day level 1, weapon room, hunt, result, menu.
  int autoplay();

  void printSummary(const std::string& outcome);

 protected:
  // The hunting game's own steps: hunt, and the publisher host's advert, rewards, channel, age.
  std::string programStep(const ScenarioStep& step) override;

 private:
  void noteKills();

  PlayerOptions options_;
  std::string dataDir_;
  // Without a data directory, the store every restart of this run plays on.
  std::shared_ptr<eng::PreferenceStore> memoryStore_ = std::make_shared<eng::PreferenceStore>();
  HostSettings hostSettings_;
  std::shared_ptr<HeadlessHost> simulatedHost_;
  std::unique_ptr<eng::Engine> engine_;
  HuntBot bot_;
  bool botDriving_ = false;
  std::set<const void*> reportedKills_;
};

}  // namespace play
