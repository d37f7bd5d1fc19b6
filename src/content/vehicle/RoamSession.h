// One headless run of the vehicle template: the engine with its scenes and the player's store,
// the lines printed for each new scene, scripted play and the self-driving highway run.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "content/runner/HeadlessRun.h"
#include "content/runner/PlayerOptions.h"
#include "platform/engine.h"

namespace roam {

class RoamSession : public play::HeadlessRun {
 public:
  // The data directory is already resolved (empty: the store lives in memory only).
  RoamSession(const play::PlayerOptions& options, std::string dataDir, std::FILE* out);
  ~RoamSession() override;

  // Creates the engine and starts the menu; `restart` does it again on the same store.
  void launch();
  void restart() override;
  eng::Engine& engine() override { return *engine_; }
  const eng::Engine& engine() const override { return *engine_; }
  void frame() override;

  // From the menu to the day highway with the first vehicle, a stretch at full throttle, and back.
  int autoplay();

 protected:
  // Hunting, adverts and the publisher's host are the hunting game's; the template has none.
  std::string programStep(const play::ScenarioStep& step) override;

 private:
  play::PlayerOptions options_;
  std::string dataDir_;
  // Without a data directory, the store every restart of this run plays on.
  std::shared_ptr<eng::PreferenceStore> memoryStore_ = std::make_shared<eng::PreferenceStore>();
  std::unique_ptr<eng::Engine> engine_;
};

}  // namespace roam
