// Start-up of a player program.
#include "content/runner/ProgramStart.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/log.h"
#include "platform/prefs.h"

namespace play {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;  // the signal that asked for the stop, 0 while none did
void requestStop(int signal) { gStopSignal = signal; }

// A string_view need not end in a NUL, which `%s` relies on. The temporary lives until the end of
// the printing call.
std::string named(std::string_view program) { return std::string(program); }

}  // namespace

void startProgram() {
  // Every output line shows as it happens, even in a pipe (a watcher waiting for a scene sees it).
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  eng::Debug::setSink(eng::Debug::terminalSink(stderr, true));
  stopOnSignals();
}

void stopOnSignals() {
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
}

bool stopRequested() { return gStopSignal != 0; }

int stoppedStatus() { return 128 + static_cast<int>(gStopSignal); }

std::string stopSignalName() {
  switch (gStopSignal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(static_cast<int>(gStopSignal));
  }
}

void requestStopForTests(int signal) { gStopSignal = signal; }

std::string resolveDataDir(const PlayerOptions& options, std::string_view program) {
  if (!options.dataDir.empty()) return options.dataDir;
  const std::filesystem::path dir = eng::defaultDataDir(program);
  if (dir.empty()) {
    std::fprintf(stderr, "%s: no home directory known, progress is kept in memory only\n", named(program).c_str());
    return {};
  }
  return dir.string();
}

// An empty path (store in memory) and one that does not exist yet both pass. A path that cannot be
// examined passes as well, since `exists` then returns false.
bool dataDirUsable(const std::string& dataDir, std::string_view program) {
  std::error_code ec;
  if (dataDir.empty() || !std::filesystem::exists(dataDir, ec) || std::filesystem::is_directory(dataDir, ec)) return true;
  std::fprintf(stderr, "%s: the data directory %s is not a directory\n", named(program).c_str(), dataDir.c_str());
  return false;
}

int dumpPrefs(const std::string& dataDir, std::string_view program) {
  if (dataDir.empty()) return 0;
  const std::filesystem::path file = std::filesystem::path(dataDir) / "prefs.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  const auto values = eng::PreferenceStore::readFile(file);
  if (!values) {
    std::fprintf(stderr, "%s: %s is damaged or unreadable\n", named(program).c_str(), file.string().c_str());
    return 1;
  }
  // Keys and texts come from a file anyone could have edited: a newline or an escape sequence in
  // one is printed escaped, so every line is one entry.
  for (const auto& [key, value] : *values) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
      std::printf("%s=%d\n", eng::printable(key).c_str(), *number);
    else
      std::printf("%s=%s\n", eng::printable(key).c_str(), eng::printable(std::get<std::string>(value)).c_str());
  }
  return 0;
}

RunStore::RunStore(const PreparedRun& run, std::string_view program) {
  const bool monkey = !run.scenario && run.options.monkeySeconds > 0.0;
  if (!run.options.dataDir.empty()) {
    dataDir_ = run.dataDir;
    return;
  }
  if (!monkey) return;  // the autoplay and scripted play: in memory
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (named(program) + "-monkey-XXXXXX")).string();
  if (!ec && ::mkdtemp(pattern.data())) {
    scratch_ = dataDir_ = pattern;
    return;
  }
  std::fprintf(stderr, "%s: no scratch directory for the monkey soak (%s); its store lives in memory\n",
               named(program).c_str(), std::strerror(errno));
}

std::string windowDataDir(const PreparedRun& run) {
  if (!run.options.screenshot.empty() && run.options.dataDir.empty()) return {};
  return run.dataDir;
}

// Must outlive the game that plays on the directory. With an error_code, remove_all reports a
// failed removal there instead of throwing from a destructor.
RunStore::~RunStore() {
  if (scratch_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
}

std::variant<PreparedRun, int> prepareRun(const std::vector<std::string>& arguments, std::string_view program,
                                          const std::string& usage) {
  const ParsedOptions parsed = parsePlayerOptions(arguments, program);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), usage.c_str());
    return parsed.status;
  }
  PreparedRun run;
  run.options = *parsed.options;
  // Comes before the scenario is read, so --help works even when the named file is missing.
  if (run.options.help) {
    std::printf("%s", usage.c_str());
    return 0;
  }
  if (!run.options.scenario.empty()) {
    ScenarioRead read = readScenarioFile(run.options.scenario);
    if (!read.scenario) {
      std::fprintf(stderr, "%s: %s\n", named(program).c_str(), read.error.c_str());
      return kUsageError;
    }
    run.scenario = std::move(read.scenario);
  }
  run.dataDir = resolveDataDir(run.options, program);
  // The progress could never be saved there; better to say so than to play and lose it.
  if (!dataDirUsable(run.dataDir, program)) return kUsageError;
  // Placed after the checks above, so a bad scenario file or data directory is reported even when
  // only a dump was asked for.
  if (run.options.dumpPrefs) return dumpPrefs(run.dataDir, program);
  return run;
}

}  // namespace play
