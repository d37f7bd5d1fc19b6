// One headless run of a program: its engine, the frames it plays, the scene lines it prints and
// the scripted play on it. Each program adds its own start-up, its own frame work and its own
// scenario steps; the steps about the store, the scenes, buttons, keys and the log are the same
// for every program and live here.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "content/runner/Scenario.h"
#include "platform/engine.h"

namespace play {

class HeadlessRun {
 public:
  // Game seconds a scene is waited for when the scenario names no timeout.
  static constexpr double kDefaultSceneTimeout = 30.0;

  explicit HeadlessRun(std::FILE* out) : out_(out) {}
  virtual ~HeadlessRun() = default;
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  virtual eng::Engine& engine() = 0;
  virtual const eng::Engine& engine() const = 0;
  // One frame of the program: its own input, the engine's frame and what it reports.
  virtual void frame() = 0;
  // The game started again on the same store, as a player would after it quit.
  virtual void restart() = 0;

  bool quitRequested() const;
  // Stops early when the game quits or the process was asked to stop.
  void frames(int count);
  int framesFor(double seconds) const;
  // A scene that arrives gets one frame more, so its components have started when this returns.
  bool untilScene(const std::string& name, double timeoutSeconds);

  // The shown, pressable button bound to Class.operation (and argument); false when none is.
  bool press(const std::string& className, const std::string& operation, const std::optional<std::string>& argument);
  // Runs the operation on the first active component of that class; false when there is none.
  bool call(const std::string& className, const std::string& operation, const std::optional<std::string>& argument);
  // By name, shown or hidden; a shown object wins over a hidden one of the same name.
  eng::GameObject* findObject(const std::string& name) const;

  // 0 when every step held; else prints the file, the line and what was expected and found, 1.
  int runScenario(const Scenario& scenario);

  // Saves a picture of the current screen to the file: empty when it did, else why not. A program
  // with a window (or the offscreen driver) installs one; without it `screenshot` is skipped.
  using Screenshooter = std::function<std::string(eng::Engine& engine, const std::string& file)>;
  void setScreenshooter(Screenshooter shooter) { screenshooter_ = std::move(shooter); }

 protected:
  // A step only this program knows; empty when it held, else what failed.
  virtual std::string programStep(const ScenarioStep& step);
  // The faults of screen files built since the last step, as a failure; empty when there were none.
  std::string screenFaults();
  static bool objectIs(const eng::GameObject* o, const std::string& nameOrPath);
  // Prints "scene: NAME" when a scene arrived since the last call; true then.
  bool noteSceneChange();
  void forgetScenes() { seenLoads_ = -1; }
  std::FILE* out() const { return out_; }

 private:
  std::string runStep(const ScenarioStep& step);
  std::optional<std::string> storeStep(const ScenarioStep& step);
  std::optional<std::string> checkStep(const ScenarioStep& step);
  std::optional<std::string> screenStep(const ScenarioStep& step);

  std::FILE* out_;
  int seenLoads_ = -1;
  int framesInScene_ = 0;  // frames run since the last scene arrived
  Screenshooter screenshooter_;
};

}  // namespace play
