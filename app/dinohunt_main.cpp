// The desktop player. Until the game's scenes are built in, it starts the engine with the player's
// store and plays a few empty frames headless.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

extern char** environ;

namespace {

constexpr int kUsageError = 2;
constexpr int kPlaceholderFrames = 10;

// Ctrl-C or a polite kill ends the run at the next frame, so the store is still written on the way out.
volatile std::sig_atomic_t gStopRequested = 0;
void requestStop(int) { gStopRequested = 1; }

struct PlayerOptions {
  bool headless = false;
  bool dumpPrefs = false;
  std::string dataDir;
  std::uint32_t seed = 12345;
};

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: dinohunt [--headless] [--data-dir DIR] [--dump-prefs] [--seed N]\n"
               "  --headless      play without a window\n"
               "  --data-dir DIR  keep the saved progress in DIR (default: $XDG_DATA_HOME/dinohunt)\n"
               "  --dump-prefs    print the saved progress as it is after the run\n"
               "  --seed N        seed of the game's random numbers (0 to 4294967295)\n");
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns the exit status to stop with, or nothing to go on and play.
std::optional<int> parseArguments(int argc, char** argv, PlayerOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dump-prefs") {
      options.dumpPrefs = true;
    } else if (arg == "--data-dir") {
      const char* dir = value();
      if (!dir || !*dir) {
        std::fprintf(stderr, "dinohunt: --data-dir needs a directory\n");
        return kUsageError;
      }
      options.dataDir = dir;
    } else if (arg == "--seed") {
      const char* text = value();
      auto seed = text ? parseSeed(text) : std::nullopt;
      if (!seed) {
        std::fprintf(stderr, "dinohunt: --seed needs a whole number from 0 to 4294967295\n");
        return kUsageError;
      }
      options.seed = *seed;
    } else if (arg == "--help" || arg == "-h") {
      printUsage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "dinohunt: unknown option '%s'\n", argv[i]);
      printUsage(stderr);
      return kUsageError;
    }
  }
  return std::nullopt;
}

// Opens a link the engine has accepted in the system browser, without a shell in between.
void openInBrowser(const std::string& url) {
  char opener[] = "xdg-open";
  std::string link = url;
  char* args[] = {opener, link.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, opener, nullptr, nullptr, args, environ) != 0) {
    eng::Debug::LogError("Cannot start xdg-open for " + url);
    return;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  PlayerOptions options;
  if (auto stop = parseArguments(argc, argv, options)) return *stop;

  eng::Debug::setEcho(true);
  if (options.dataDir.empty()) options.dataDir = eng::defaultDataDir().string();
  if (options.dataDir.empty())
    eng::Debug::LogError("No home directory and no --data-dir: progress lives in memory for this run");
  if (!options.headless) std::fprintf(stderr, "dinohunt: no window front end yet; playing headless\n");

  eng::EngineOptions engineOptions;
  engineOptions.dataDir = options.dataDir;
  engineOptions.seed = options.seed;
  int status = 0;
  {
    eng::Engine engine(engineOptions);
    engine.app().setLinkLauncher(openInBrowser);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    for (int frame = 0; frame < kPlaceholderFrames && !engine.app().quitRequested() && !gStopRequested; ++frame)
      engine.Frame();
    if (!engine.prefs().Save()) status = 1;
    if (options.dumpPrefs) std::fputs(eng::PreferenceStore::serialize(engine.prefs().entries()).c_str(), stdout);
  }
  return status;
}
