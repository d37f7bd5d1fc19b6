// The desktop player of the vehicle free-roam template. With a display it opens the window;
// headless it drives one highway run by itself, runs scripted play or the monkey soak; it can
// also print the saved progress. It takes the hunting player's options and keeps its store in the
// same format.
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/runner/MonkeySoak.h"
#include "content/runner/PlayerOptions.h"
#include "content/runner/ProgramStart.h"
#include "content/vehicle/RoamMonkeyRules.h"
#include "content/vehicle/RoamSession.h"
#include "content/vehicle/VehicleRoam.h"
#include "platform/engine.h"

#if VEHICLE_ROAM_WINDOW
#include "platform/render/Screen.h"
#include "platform/window/Window.h"
#endif

namespace {

constexpr const char* kProgram = "vehicle-roam";

std::string usageText() {
  return "usage: vehicle-roam [--headless] [--scenario FILE] [--data-dir DIR] [--dump-prefs] [--seed N]\n"
         "                    [--screenshot FILE] [--frames N] [--monkey SECONDS]\n"
         "  --headless           play without a window; without --scenario it drives a highway run by itself\n"
         "  --scenario FILE      run the scripted play in FILE (headless)\n"
         "  --data-dir DIR       keep the saved progress in DIR (default: $XDG_DATA_HOME/vehicle-roam)\n"
         "  --dump-prefs         print every saved key as key=value, sorted, and exit\n"
         "  --seed N             seed of the game's random numbers (0 to 4294967295)\n"
         "  --screenshot FILE    with a window: save a picture after --frames frames\n"
         "  --monkey SECONDS     headless monkey soak: random taps, keys and pointer moves for that much game time\n";
}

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
  window.keepGoing = [] { return !play::stopRequested(); };
  int status = 0;
  if (!options.screenshot.empty()) status = eng::window::saveScreenshot(engine, options.screenshot, options.frames, window) ? 0 : 1;
  else status = eng::window::runWindowed(engine, window);
  engine.prefs().Save();
  if (play::stopRequested()) {
    std::fprintf(stderr, "%s: stopped by %s\n", kProgram, play::stopSignalName().c_str());
    return play::stoppedStatus();
  }
  return status;
}

// Scripted play's screenshots: a hidden window of the screen's size draws one frame and saves it,
// then closes, so the run goes on headless.
std::string shootScreen(eng::Engine& engine, const std::string& file) {
  eng::window::WindowOptions window;
  window.hidden = true;
  window.sound = false;
  window.glyphTables.clear();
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
  auto prepared = play::prepareRun(std::vector<std::string>(argv + 1, argv + argc), kProgram, usageText());
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  const play::PreparedRun& run = std::get<play::PreparedRun>(prepared);
  const auto& [options, scenario, dataDir] = run;

#if VEHICLE_ROAM_WINDOW
  if (!scenario && windowWanted(options)) return playWindowed(options, play::windowDataDir(run));
#else
  if (!options.headless && !scenario) std::fprintf(stderr, "%s: built without a window; playing headless\n", kProgram);
#endif
  int status = 0;
  {
    const play::RunStore store(run, kProgram);
    roam::RoamSession session(options, store.dataDir(), stdout);
    session.launch();
#if VEHICLE_ROAM_WINDOW
    if (scenario && eng::window::displayAvailable()) session.setScreenshooter(shootScreen);
#endif
    roam::RoamMonkeyRules monkeyRules(session);
    status = scenario                        ? session.runScenario(*scenario)
             : options.monkeySeconds > 0.0 ? play::runMonkeySoak(session, monkeyRules, options.monkeySeconds, options.seed, stdout)
                                           : session.autoplay();
  }
  std::fflush(stdout);
  return status;
}
