// The art demos program: the creature viewer, the weapon previews and the character and ability
// demos, in a window or headless. Build index 0 is the creature viewer; --scene opens any demo.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "content/demos/ArtDemos.h"
#include "content/demos/DemoMonkeyRules.h"
#include "content/demos/DemoScenario.h"
#include "content/demos/DemoSession.h"
#include "content/runner/MonkeySoak.h"
#include "content/runner/ProgramStart.h"
#include "platform/engine.h"
#ifdef DINO_ART_DEMOS_WINDOW
#include "platform/window/Window.h"
#endif

namespace {

// Turns the command line into a DemoOptions record and from it picks one way to play. Parsing
// finishes before any engine is built, and a status from it ends the program at once. A monkey
// soak then runs in a session of its own, while the other modes share one engine that main starts,
// moves to the chosen scene and hands to the scenario, the headless loop or the window in turn.
// Exit status 0 means success, 1 a run that failed and 2 a command line or scenario that could not
// be used.
constexpr int kUsageError = 2;
constexpr int kHeadlessFrames = 120;

struct DemoOptions {
  bool headless = false;
  std::string scene;         // empty: the creature viewer
  std::string scenarioFile;  // played headless before the frames
  std::string screenshotFile;
  // The parser accepts only 1 or more, so -1 cannot come from the command line. It becomes
  // kHeadlessFrames headless, 1 for a screenshot and no further frames after a scenario.
  int frames = -1;           // -1: the default of the mode
  std::uint32_t seed = 12345;
  double monkeySeconds = 0;  // > 0: the monkey soak for this much game time (headless)
};

// The stream is a parameter because --help prints to stdout, while an unknown option prints the
// same text to stderr.
void printUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: art-demos [--headless] [--scene NAME] [--scenario FILE] [--screenshot FILE] [--frames N]\n"
               "                 [--seed N] [--monkey SECONDS] [--list]\n"
               "  --headless         play without a window\n"
               "  --scene NAME       open this demo instead of the creature viewer\n"
               "  --scenario FILE    play a scripted run headless; fails when one of its checks fails\n"
               "  --screenshot FILE  render, save the last frame as a PNG and exit\n"
               "  --frames N         frames to play headless (default %d) or to render for the screenshot\n"
               "                     (default 1)\n"
               "  --seed N           seed of the random numbers (0 to 4294967295)\n"
               "  --monkey SECONDS   headless monkey soak: random GUI presses, keys, pointer moves, typed\n"
               "                     orders and demo hops for that much game time\n"
               "  --list             print the demo scenes\n",
               kHeadlessFrames);
}

// Accepts text only when the whole of it is a number that fits T: "12" gives 12, while "", "12x"
// and " 12" give nothing, as does "-1" or 4294967296 for the unsigned seed.
template <class T>
std::optional<T> parseWhole(std::string_view text) {
  T value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it cannot use, so "12x" is caught
  // only by comparing end with the end of the text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool knownScene(std::string_view name) {
  for (std::string_view scene : artdemos::kDemoScenes)
    if (scene == name) return true;
  return false;
}

// Returns the exit status to stop with, or nothing to go on and play.
std::optional<int> parseArguments(int argc, char** argv, DemoOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the following argument and moves i onto it, so the loop does not read it again as an
    // option. It returns null when the option came last. An argument that starts with dashes is
    // taken as a value too.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto refuse = [](const char* why) {
      std::fprintf(stderr, "art-demos: %s\n", why);
      return kUsageError;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--scene") {
      const char* name = value();
      // The null test must come first, because knownScene would otherwise build a string_view from
      // a null pointer.
      if (!name || !knownScene(name)) return refuse("--scene needs one of the names --list prints");
      options.scene = name;
    } else if (arg == "--scenario") {
      const char* file = value();
      if (!file || !*file) return refuse("--scenario needs a file");
      options.scenarioFile = file;
    } else if (arg == "--screenshot") {
      const char* file = value();
      if (!file || !*file) return refuse("--screenshot needs a file");
      options.screenshotFile = file;
    } else if (arg == "--frames") {
      const char* text = value();
      auto frames = text ? parseWhole<int>(text) : std::nullopt;
      if (!frames || *frames < 1) return refuse("--frames needs a whole number of 1 or more");
      options.frames = *frames;
    } else if (arg == "--seed") {
      const char* text = value();
      auto seed = text ? parseWhole<std::uint32_t>(text) : std::nullopt;
      if (!seed) return refuse("--seed needs a whole number from 0 to 4294967295");
      options.seed = *seed;
    } else if (arg == "--monkey") {
      const char* text = value();
      double seconds = 0;
      const std::string_view digits = text ? text : "";
      // The error code is not looked at here. For an overflow such as "1e999" from_chars reads to
      // the end but leaves seconds at 0, which the range test below refuses.
      const bool read = !digits.empty() &&
                        std::from_chars(digits.data(), digits.data() + digits.size(), seconds).ptr == digits.data() + digits.size();
      // Written as a negated range so that "nan", for which both comparisons are false, is refused
      // along with "inf", zero and negative numbers.
      if (!read || !(seconds > 0.0 && seconds < 1e7)) return refuse("--monkey needs a number of seconds of game time");
      options.monkeySeconds = seconds;
    } else if (arg == "--list") {
      // A string_view need not end in a null character, so the length goes to printf with the
      // text.
      for (std::string_view scene : artdemos::kDemoScenes) std::printf("%.*s\n", static_cast<int>(scene.size()), scene.data());
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      printUsage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "art-demos: unknown option '%s'\n", argv[i]);
      printUsage(stderr);
      return kUsageError;
    }
  }
  // Checked after the loop, so the clash is found in whichever order the options were given.
  if (options.monkeySeconds > 0 && (!options.scenarioFile.empty() || !options.screenshotFile.empty())) {
    std::fprintf(stderr, "art-demos: --monkey plays alone, without --scenario or --screenshot\n");
    return kUsageError;
  }
  return std::nullopt;
}

int playScenario(eng::Engine& engine, const std::string& file) {
  std::ifstream script(file);
  if (!script) {
    std::fprintf(stderr, "art-demos: cannot read the scenario '%s'\n", file.c_str());
    return kUsageError;
  }
  const artdemos::ScenarioOutcome outcome = artdemos::runScenario(engine, script);
  if (outcome.ok) return 0;
  std::fprintf(stderr, "art-demos: %s: %s\n", file.c_str(), outcome.message.c_str());
  // A script that cannot be understood counts as a usage error, while one that ran and failed
  // gives 1, so a calling script can tell them apart.
  return outcome.malformed ? kUsageError : 1;
}

void playHeadless(eng::Engine& engine, int frames) {
  // Both stop conditions are tested before each frame, so a quit or stop request ends the run
  // early, and one already pending plays no frame.
  for (int frame = 0; frame < frames && !engine.app().quitRequested() && !play::stopRequested(); ++frame) engine.Frame();
}

// The window front end, when this build has one; otherwise the demos play headless.
int playShown(eng::Engine& engine, const DemoOptions& options) {
#ifdef DINO_ART_DEMOS_WINDOW
  eng::window::WindowOptions window;
  window.title = "Art Demos";
  window.pauseOperation.clear();
  window.glyphTables.clear();  // the demos have no string tables; their captions join the font as they show
  window.keepGoing = [] { return !play::stopRequested(); };
  // Handled before the display check, so a screenshot request never falls back to headless play.
  if (!options.screenshotFile.empty())
    return eng::window::saveScreenshot(engine, options.screenshotFile, options.frames < 0 ? 1 : options.frames, window) ? 0 : 1;
  if (eng::window::displayAvailable()) return eng::window::runWindowed(engine, window);
  std::fprintf(stderr, "art-demos: no display; playing headless\n");
#else
  if (!options.screenshotFile.empty()) {
    std::fprintf(stderr, "art-demos: this build has no window front end for screenshots\n");
    return 1;
  }
  std::fprintf(stderr, "art-demos: this build has no window front end; playing headless\n");
#endif
  playHeadless(engine, options.frames < 0 ? kHeadlessFrames : options.frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  if (auto stop = parseArguments(argc, argv, options)) return *stop;
  if (options.monkeySeconds > 0) {
    // The monkey's report goes to stdout; of the log only the error lines, to stderr.
    play::startProgram();
    artdemos::DemoSession session(options.seed, options.scene, stdout);
    session.launch();
    artdemos::DemoMonkeyRules rules(session);
    return play::runMonkeySoak(session, rules, options.monkeySeconds, options.seed, stdout);
  }

  play::stopOnSignals();
  eng::Debug::setEcho(true);
  eng::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  eng::Engine engine(engineOptions);
  artdemos::registerArtDemos(engine);
  engine.StartFirstScene();
  if (!options.scene.empty()) engine.scenes().switchNow(engine.scenes().buildIndexOf(options.scene));

  // A scenario is scripted play: headless, with or without --headless, and over when it is (or
  // after --frames more frames); only a screenshot asked for as well goes on to the window.
  if (!options.scenarioFile.empty()) {
    if (int status = playScenario(engine, options.scenarioFile); status != 0) return status;
    if (options.screenshotFile.empty()) {
      if (options.frames > 0) playHeadless(engine, options.frames);
      return 0;
    }
  }
  int status = 0;
  if (options.headless) playHeadless(engine, options.frames < 0 ? kHeadlessFrames : options.frames);
  else status = playShown(engine, options);
  // A run stopped by SIGINT or SIGTERM says so and ends as a shell reports a signal's end.
  if (play::stopRequested()) {
    std::fprintf(stderr, "art-demos: stopped by %s\n", play::stopSignalName().c_str());
    return play::stoppedStatus();
  }
  return status;
}
