// The desktop player of the hunting game. With a display it opens the window; headless it plays
// the game by itself or runs scripted play; it can also print the saved progress.
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/hunting/HuntingGame.h"
#include "content/hunting/ScreenBuild.h"
#include "content/play/HuntMonkeyRules.h"
#include "content/play/PlaySession.h"
#include "content/runner/MonkeySoak.h"
#include "content/runner/PlayerOptions.h"
#include "content/runner/ProgramStart.h"
#include "platform/engine.h"

#if DINOHUNT_WINDOW
#include "platform/kit/Weapon.h"
#include "platform/render/Screen.h"
#include "platform/window/BrowserPage.h"
#include "platform/window/Window.h"
#endif

namespace {

constexpr const char* kProgram = "dinohunt";

#if DINOHUNT_WINDOW
[[maybe_unused]] bool variableSet(const char* name) {  // unused in the browser build
  const char* value = std::getenv(name);
  return value && *value;
}

// A real display opens the window; the offscreen driver serves screenshots only, since nobody
// could look at a window drawn there.
bool windowWanted(const play::PlayerOptions& options) {
  if (options.headless) return false;
#ifdef __EMSCRIPTEN__
  const bool display = eng::window::displayAvailable();  // a browser page, not node
#else
  const bool display = variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
#endif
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
  content::setScreenFolder(options.screensDir);
  content::registerHuntingGame(engine);
  // The page's smoke test reads the rounds in the clips of the weapons in hand (a shot takes one).
  eng::window::addPageCount("rounds_in_clips", [](eng::Engine& e) {
    int rounds = 0;
    for (eng::kit::Weapon* weapon : e.FindObjectsOfType<eng::kit::Weapon>())
      if (weapon->enabled()) rounds += weapon->bulletsLeft;
    return rounds;
  });
  engine.StartFirstScene();
  eng::window::WindowOptions window;
  window.simulatedHost = options.host == play::HostKind::Simulated;
  window.hostChannel = options.channel;
  window.hostAge = options.age;
  window.keepGoing = [] { return !play::stopRequested(); };
  int status = 0;
  if (!options.screenshot.empty())
    status = eng::window::saveScreenshot(engine, options.screenshot, options.frames, window) ? 0 : 1;
  else
    status = eng::window::runWindowed(engine, window);
  engine.prefs().Save();
  if (play::stopRequested()) {
    std::fprintf(stderr, "%s: stopped by %s\n", kProgram, play::stopSignalName().c_str());
    return play::stoppedStatus();
  }
  return status;
}

// Scripted play's screenshots: a hidden window of the scenario's screen size draws one frame and
// saves it, then closes, so the run goes on headless.
std::string shootScreen(eng::Engine& engine, const std::string& file) {
  eng::window::WindowOptions window;
  window.hidden = true;
  window.sound = false;
  window.width = eng::Screen::of(engine).width;
  window.height = eng::Screen::of(engine).height;
  eng::window::FrontEnd front(engine, window);
  if (!front.open()) return "no window could be opened";
  front.frame(true);
  return front.savePng(file) ? std::string() : "the picture could not be saved";
}
#endif

}  // namespace

int main(int argc, char** argv) {
  play::startProgram();
  auto prepared = play::prepareRun(std::vector<std::string>(argv + 1, argv + argc), kProgram, play::usageText());
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  const play::PreparedRun& run = std::get<play::PreparedRun>(prepared);
  const auto& [options, scenario, dataDir] = run;

#if DINOHUNT_WINDOW
  if (!scenario && windowWanted(options)) return playWindowed(options, play::windowDataDir(run));
#endif
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "%s: --screenshot needs a display (or SDL_VIDEODRIVER=offscreen)\n", kProgram);
    return 1;
  }
  const play::RunStore store(run, kProgram);
  play::PlaySession session(options, store.dataDir(), stdout);
  session.launch();
#if DINOHUNT_WINDOW
  if (scenario && eng::window::displayAvailable()) session.setScreenshooter(shootScreen);
#endif
  play::HuntMonkeyRules monkeyRules(session);
  const int status = scenario ? session.runScenario(*scenario)
                     : options.monkeySeconds > 0.0
                         ? play::runMonkeySoak(session, monkeyRules, options.monkeySeconds, options.seed, stdout)
                         : session.autoplay();
  std::fflush(stdout);
  return status;
}
