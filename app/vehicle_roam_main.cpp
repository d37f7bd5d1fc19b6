// The desktop player of the vehicle free-roam template. With a display it opens the window;
// headless it drives one highway run by itself or runs scripted play; it can also print the
// saved progress. It takes the hunting player's options and keeps its store in the same format.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/play/PlayerOptions.h"
#include "content/play/Scenario.h"
#include "content/vehicle/VehicleDriver.h"
#include "content/vehicle/VehicleRoam.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBinding.h"
#include "vehicle/SceneVehicleSpawner.h"

#if VEHICLE_ROAM_WINDOW
#include "platform/window/Window.h"
#endif

namespace {

constexpr const char* kProgram = "vehicle-roam";
constexpr double kDefaultSceneTimeout = 30.0;
constexpr double kAutoplayDriveSeconds = 12.0;

volatile std::sig_atomic_t gStopRequested = 0;
void requestStop(int) { gStopRequested = 1; }

// The shared option reader names the hunting player; this program answers with its own name.
std::string ownName(std::string message) {
  const std::string hunting = "dinohunt";
  if (message.rfind(hunting, 0) == 0) message.replace(0, hunting.size(), kProgram);
  return message;
}

std::string usageText() {
  return "usage: vehicle-roam [--headless] [--scenario FILE] [--data-dir DIR] [--dump-prefs] [--seed N]\n"
         "                    [--screenshot FILE] [--frames N]\n"
         "  --headless           play without a window; without --scenario it drives a highway run by itself\n"
         "  --scenario FILE      run the scripted play in FILE (headless)\n"
         "  --data-dir DIR       keep the saved progress in DIR (default: $XDG_DATA_HOME/vehicle-roam)\n"
         "  --dump-prefs         print every saved key as key=value, sorted, and exit\n"
         "  --seed N             seed of the game's random numbers (0 to 4294967295)\n"
         "  --screenshot FILE    with a window: save a picture after --frames frames\n";
}

std::string resolveDataDir(const play::PlayerOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  std::filesystem::path dir = eng::defaultDataDir();
  if (dir.empty()) {
    std::fprintf(stderr, "vehicle-roam: no home directory known, progress is kept in memory only\n");
    return {};
  }
  return (dir.parent_path() / kProgram).string();
}

// Reads the store file as it is, without the engine (which would move a damaged file aside).
int dumpPrefs(const std::string& dataDir) {
  if (dataDir.empty()) return 0;
  const std::filesystem::path file = std::filesystem::path(dataDir) / "prefs.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto values = eng::PreferenceStore::parse(text.str());
  if (!in || !values) {
    std::fprintf(stderr, "vehicle-roam: %s is damaged or unreadable\n", file.string().c_str());
    return 1;
  }
  for (const auto& [key, value] : *values) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) std::printf("%s=%d\n", key.c_str(), *number);
    else std::printf("%s=%s\n", key.c_str(), std::get<std::string>(value).c_str());
  }
  return 0;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::optional<int> wholeNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (...) {
  }
  return std::nullopt;
}

bool compare(int found, const std::string& op, int expected) {
  if (op == "==") return found == expected;
  if (op == "!=") return found != expected;
  if (op == "<") return found < expected;
  if (op == "<=") return found <= expected;
  if (op == ">") return found > expected;
  return found >= expected;
}

// One headless run of the template: the engine with its scenes and the player's store, the lines
// printed for each new scene, scripted play and the self-driving highway run.
class RoamSession {
 public:
  RoamSession(const play::PlayerOptions& options, std::string dataDir) : options_(options), dataDir_(std::move(dataDir)) {}

  void launch() {
    engine_.reset();
    eng::EngineOptions engineOptions;
    engineOptions.dataDir = dataDir_;
    engineOptions.seed = options_.seed;
    engine_ = std::make_unique<eng::Engine>(engineOptions);
    roam::registerVehicleRoam(*engine_);
    engine_->StartFirstScene();
    seenLoads_ = -1;
    noteSceneChange();
  }

  ~RoamSession() {
    if (engine_) engine_->prefs().Save();
  }

  void frames(int count) {
    for (int i = 0; i < count && !gStopRequested; ++i) {
      engine_->Frame();
      noteSceneChange();
    }
  }
  int framesFor(double seconds) const {
    return std::max(1, static_cast<int>(std::ceil(seconds / engine_->options().frameTime)));
  }
  bool untilScene(const std::string& name, double timeout) {
    for (int i = 0, n = framesFor(timeout); i < n; ++i) {
      if (engine_->scenes().activeSceneName() == name && !engine_->scenes().loadPending()) return true;
      frames(1);
    }
    return engine_->scenes().activeSceneName() == name;
  }

  int runScenario(const play::Scenario& scenario) {
    eng::Debug::clear();
    for (const play::ScenarioStep& step : scenario.steps) {
      std::string failure = runStep(step);
      if (!failure.empty()) {
        std::printf("%s:%d: %s\n", scenario.file.c_str(), step.line, failure.c_str());
        return 1;
      }
      if (engine_->app().quitRequested() && step.command != "restart") {
        std::printf("%s:%d: the game quit\n", scenario.file.c_str(), step.line);
        break;
      }
    }
    std::printf("scenario passed: %s (%zu steps)\n", scenario.file.c_str(), scenario.steps.size());
    return 0;
  }

  // From the menu to the day highway with the first vehicle, a stretch at full throttle, and back.
  int autoplay() {
    frames(2);
    call("MenuHandlerMainMenu", "SelectScene", "Town_Highway");
    call("MenuHandlerMainMenu", "SelectCar", "0");
    call("MenuHandlerMainMenu", "StartScene", std::nullopt);
    if (!untilScene("Town_Highway", kDefaultSceneTimeout)) {
      std::printf("summary: outcome=stuck scene=%s\n", engine_->scenes().activeSceneName().c_str());
      return 1;
    }
    frames(1);
    eng::GameObject* car = engine_->FindWithTag("Player");
    const float startZ = car ? car->transform().position().z : 0.0f;
    call("VehicleDriver", "Drive", "100");
    frames(framesFor(kAutoplayDriveSeconds));
    car = engine_->FindWithTag("Player");
    const float driven = car ? car->transform().position().z - startZ : 0.0f;
    call("MenuHandlerGameplay", "MainMenu", std::nullopt);
    untilScene(std::string(roam::kMenuScene), kDefaultSceneTimeout);
    std::printf("summary: outcome=%s driven=%.0fm coins=%d\n", gStopRequested ? "stopped" : "drove", driven,
                engine_->prefs().GetInt("PlayerCoins"));
    return 0;
  }

 private:
  std::string runStep(const play::ScenarioStep& s) {
    const std::string& c = s.command;
    const auto& w = s.words;
    const std::optional<std::string> arg = s.rest.empty() ? std::nullopt : std::optional<std::string>(s.rest);
    eng::PreferenceStore& store = engine_->prefs();
    if (c == "frames") {
      frames(std::stoi(w[0]));
    } else if (c == "wait") {
      frames(framesFor(std::stod(w[0])));
    } else if (c == "until-scene") {
      const double timeout = arg ? std::stod(*arg) : kDefaultSceneTimeout;
      if (!untilScene(w[0], timeout))
        return "expected scene " + inQuotes(w[0]) + ", found " + inQuotes(engine_->scenes().activeSceneName());
    } else if (c == "press") {
      auto target = play::splitTarget(w[0]);
      if (!press(target->first, target->second, arg))
        return "expected a shown, pressable button bound to " + w[0] + (arg ? " " + *arg : "") + " in scene " +
               inQuotes(engine_->scenes().activeSceneName()) + ", found none";
      frames(1);
    } else if (c == "call") {
      auto target = play::splitTarget(w[0]);
      if (!engine_->FindComponentByTypeName(target->first))
        return "expected an active " + target->first + " in scene " + inQuotes(engine_->scenes().activeSceneName()) + ", found none";
      if (!call(target->first, target->second, arg)) return "expected " + target->first + " to have the operation " + target->second;
      frames(1);
    } else if (c == "key") {
      engine_->input().tapKey(w[0]);
      frames(1);
    } else if (c == "set-int") {
      store.SetInt(w[0], std::stoi(w[1]));
    } else if (c == "set-text") {
      store.SetString(w[0], s.rest);
    } else if (c == "expect-int") {
      const int found = store.GetInt(w[0]);
      if (!compare(found, w[1], std::stoi(w[2])))
        return "expected " + w[0] + " " + w[1] + " " + w[2] + ", found " + (store.HasKey(w[0]) ? std::to_string(found) : "no such key");
    } else if (c == "expect-text") {
      const std::string found = store.GetString(w[0]);
      if (found != s.rest)
        return "expected " + w[0] + " = " + inQuotes(s.rest) + ", found " + (store.HasKey(w[0]) ? inQuotes(found) : "no such key");
    } else if (c == "expect-absent") {
      if (store.HasKey(w[0])) return "expected no key " + w[0] + ", found one";
    } else if (c == "expect-scene") {
      if (engine_->scenes().activeSceneName() != w[0])
        return "expected scene " + inQuotes(w[0]) + ", found " + inQuotes(engine_->scenes().activeSceneName());
    } else if (c == "expect-active") {
      eng::GameObject* o = findObject(w[0]);
      const bool expected = w[1] == "true";
      const bool found = o && o->activeInHierarchy();
      if (found != expected) return "expected object " + inQuotes(w[0]) + " active " + w[1] + ", found " + (found ? "true" : "false");
    } else if (c == "expect-label") {
      eng::GameObject* o = findObject(w[0]);
      eng::Text* text = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
      if (!text) return "expected a label on " + inQuotes(w[0]) + ", found none";
      if (text->text != s.rest) return "expected label " + inQuotes(w[0]) + " = " + inQuotes(s.rest) + ", found " + inQuotes(text->text);
    } else if (c == "expect-log" || c == "expect-no-log") {
      bool found = false;
      for (const eng::LogLine& line : eng::Debug::lines()) found = found || line.text.find(s.rest) != std::string::npos;
      if (c == "expect-log" && !found) return "expected a log line containing " + inQuotes(s.rest) + ", found none";
      if (c == "expect-no-log" && found) return "expected no log line containing " + inQuotes(s.rest) + ", found one";
    } else if (c == "restart") {
      launch();
    } else {
      // Hunting, adverts and the publisher's host are the hunting game's; the template has none.
      return "the vehicle template has no " + c + " step";
    }
    return {};
  }

  bool press(const std::string& className, const std::string& operation, const std::optional<std::string>& argument) {
    for (eng::Button* button : engine_->FindObjectsOfType<eng::Button>()) {
      if (!button->pressable()) continue;
      for (const eng::WidgetBinding& binding : button->onClick) {
        eng::Component* target = binding.target.get();
        if (!target || target->typeName() != className || binding.operation != operation) continue;
        if (argument && binding.argument.describe() != *argument) continue;
        return button->press();
      }
    }
    return false;
  }

  bool call(const std::string& className, const std::string& operation, const std::optional<std::string>& argument) {
    eng::Component* target = engine_->FindComponentByTypeName(className);
    if (!target) return false;
    eng::Arg arg;
    if (argument) {
      if (auto number = wholeNumber(*argument)) arg = *number;
      else if (eng::GameObject* object = findObject(*argument)) arg = object;
      else arg = *argument;
    }
    return target->call(operation, arg);
  }

  eng::GameObject* findObject(const std::string& name) const {
    eng::GameObject* hidden = nullptr;
    for (eng::GameObject* o : engine_->allObjects()) {
      if (!o->alive() || o->name() != name) continue;
      if (o->activeInHierarchy()) return o;
      if (!hidden) hidden = o;
    }
    return hidden;
  }

  void noteSceneChange() {
    const int loads = engine_->scenes().loadsDone();
    if (loads == seenLoads_) return;
    seenLoads_ = loads;
    std::printf("scene: %s\n", engine_->scenes().activeSceneName().c_str());
  }

  play::PlayerOptions options_;
  std::string dataDir_;
  std::unique_ptr<eng::Engine> engine_;
  int seenLoads_ = -1;
};

#if VEHICLE_ROAM_WINDOW
bool windowWanted(const play::PlayerOptions& options) {
  if (options.headless) return false;
  if (!options.screenshot.empty()) return true;
  return eng::window::displayAvailable();
}

// The window front end plugs in here: it draws the engine's scenes and feeds it the keys.
int playWindowed(const play::PlayerOptions& options, const std::string& dataDir) {
  eng::EngineOptions engineOptions;
  engineOptions.dataDir = dataDir;
  engineOptions.seed = options.seed;
  eng::Engine engine(engineOptions);
  roam::registerVehicleRoam(engine);
  engine.StartFirstScene();
  eng::window::WindowOptions window;
  window.title = "Vehicle Free Roam";
  window.pauseOperation = "OptionsMenu";
  window.glyphTables.clear();  // the template's captions are plain ASCII: no string tables to read glyphs from
  window.keepGoing = [] { return gStopRequested == 0; };
  int status = 0;
  if (!options.screenshot.empty()) status = eng::window::saveScreenshot(engine, options.screenshot, options.frames, window) ? 0 : 1;
  else status = eng::window::runWindowed(engine, window);
  engine.prefs().Save();
  return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  eng::Debug::setSink([](const eng::LogLine& line) {
    if (line.level == eng::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  });
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  const play::ParsedOptions parsed = play::parsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", ownName(parsed.error).c_str(), usageText().c_str());
    return parsed.status;
  }
  const play::PlayerOptions& options = *parsed.options;
  if (options.help) {
    std::printf("%s", usageText().c_str());
    return 0;
  }
  // A scenario is read whole before the store is opened: a bad file changes nothing.
  std::optional<play::Scenario> scenario;
  if (!options.scenario.empty()) {
    play::ScenarioRead read = play::readScenarioFile(options.scenario);
    if (!read.scenario) {
      std::fprintf(stderr, "vehicle-roam: %s\n", read.error.c_str());
      return play::kUsageError;
    }
    scenario = std::move(read.scenario);
  }
  const std::string dataDir = resolveDataDir(options);
  if (options.dumpPrefs) return dumpPrefs(dataDir);

#if VEHICLE_ROAM_WINDOW
  if (!scenario && windowWanted(options)) return playWindowed(options, dataDir);
#else
  if (!options.headless && !scenario) std::fprintf(stderr, "vehicle-roam: built without a window; playing headless\n");
#endif
  int status = 0;
  {
    RoamSession session(options, dataDir);
    session.launch();
    status = scenario ? session.runScenario(*scenario) : session.autoplay();
  }
  std::fflush(stdout);
  return status;
}
