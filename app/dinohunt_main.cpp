// The desktop player of the hunting game. With a display it opens the window; headless it plays
// the game by itself or runs scripted play; it can also print the saved progress.
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/hunting/HuntingGame.h"
#include "content/play/MonkeySoak.h"
#include "content/play/PlaySession.h"
#include "content/play/PlayerOptions.h"
#include "content/play/Scenario.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

#if DINOHUNT_WINDOW
#include "platform/window/Window.h"
#endif

namespace {

// Ctrl-C or a polite kill ends a windowed run at the next frame, so the store is still written.
volatile std::sig_atomic_t gStopRequested = 0;
void requestStop(int) { gStopRequested = 1; }

std::string resolveDataDir(const play::PlayerOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  std::filesystem::path dir = eng::defaultDataDir();
  if (dir.empty()) std::fprintf(stderr, "dinohunt: no home directory known, progress is kept in memory only\n");
  return dir.string();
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
    std::fprintf(stderr, "dinohunt: %s is damaged or unreadable\n", file.string().c_str());
    return 1;
  }
  for (const auto& [key, value] : *values) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
      std::printf("%s=%d\n", key.c_str(), *number);
    else
      std::printf("%s=%s\n", key.c_str(), std::get<std::string>(value).c_str());
  }
  return 0;
}

#if DINOHUNT_WINDOW
bool variableSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A real display opens the window; the offscreen driver serves screenshots only, since nobody
// could look at a window drawn there.
bool windowWanted(const play::PlayerOptions& options) {
  if (options.headless) return false;
  const bool display = variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver && std::string_view(driver) == "offscreen";
  if (!options.screenshot.empty()) return display || offscreen;
  return display && eng::window::displayAvailable();
}

int playWindowed(const play::PlayerOptions& options, const std::string& dataDir) {
  eng::EngineOptions engineOptions;
  engineOptions.dataDir = dataDir;
  engineOptions.seed = options.seed;
  eng::Engine engine(engineOptions);
  content::registerHuntingGame(engine);
  engine.StartFirstScene();
  eng::window::WindowOptions window;
  window.simulatedHost = options.host == play::HostKind::Simulated;
  window.hostChannel = options.channel;
  window.hostAge = options.age;
  window.keepGoing = [] { return gStopRequested == 0; };
  int status = 0;
  if (!options.screenshot.empty())
    status = eng::window::saveScreenshot(engine, options.screenshot, options.frames, window) ? 0 : 1;
  else
    status = eng::window::runWindowed(engine, window);
  engine.prefs().Save();
  return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // The game's error lines go to stderr; its ordinary debug lines stay in the run's log.
  eng::Debug::setSink([](const eng::LogLine& line) {
    if (line.level == eng::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  });
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  const play::ParsedOptions parsed = play::parsePlayerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), play::usageText().c_str());
    return parsed.status;
  }
  const play::PlayerOptions& options = *parsed.options;
  if (options.help) {
    std::printf("%s", play::usageText().c_str());
    return 0;
  }
  // A scenario is read whole before the store is opened: a bad file changes nothing.
  std::optional<play::Scenario> scenario;
  if (!options.scenario.empty()) {
    play::ScenarioRead read = play::readScenarioFile(options.scenario);
    if (!read.scenario) {
      std::fprintf(stderr, "dinohunt: %s\n", read.error.c_str());
      return play::kUsageError;
    }
    scenario = std::move(read.scenario);
  }
  const std::string dataDir = resolveDataDir(options);
  std::error_code ec;
  if (!dataDir.empty() && std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
    // The progress could never be saved there; better to say so than to play and lose it.
    std::fprintf(stderr, "dinohunt: the data directory %s is not a directory\n", dataDir.c_str());
    return play::kUsageError;
  }
  if (options.dumpPrefs) return dumpPrefs(dataDir);

#if DINOHUNT_WINDOW
  if (!scenario && windowWanted(options)) return playWindowed(options, dataDir);
#endif
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "dinohunt: --screenshot needs a display (or SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  play::PlaySession session(options, dataDir, stdout);
  session.launch();
  const int status = scenario                        ? session.runScenario(*scenario)
                     : options.monkeySeconds > 0.0 ? play::runMonkeySoak(session, options.monkeySeconds, options.seed, stdout)
                                                   : session.autoplay();
  std::fflush(stdout);
  return status;
}
