// What every player program does before it plays: error lines to stderr, Ctrl-C and a polite
// kill turned into a stop at the next frame (so the store is still written), the data directory
// chosen and checked, and the saved progress printed on request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/runner/PlayerOptions.h"
#include "content/runner/Scenario.h"

namespace play {

// Error lines of the game go to stderr, a run of identical ones folded into one line and its
// count; its ordinary debug lines stay in the run's log. Then stopOnSignals().
void startProgram();
// SIGINT and SIGTERM only raise the stop flag, which frames, waits, hunts and the monkey look at.
// A stopped run says so with the step it reached and exits with stoppedStatus(): 128 plus the
// signal (130 for SIGINT, 143 for SIGTERM), as a shell reports a run a signal ended.
void stopOnSignals();
bool stopRequested();
int stoppedStatus();
std::string stopSignalName();  // "SIGINT", "SIGTERM"
// Raises the stop flag as that signal would (tests of the runners, without a real signal).
void requestStopForTests(int signal);

// The directory given, else $XDG_DATA_HOME/PROGRAM (or ~/.local/share/PROGRAM); empty, with a
// line on stderr, when no home directory is known either (the store then lives in memory).
std::string resolveDataDir(const PlayerOptions& options, std::string_view program);
// A path that exists and is not a directory could never hold the progress: said on stderr.
bool dataDirUsable(const std::string& dataDir, std::string_view program);

// Prints every saved key as key=value, sorted by key, reading the file as it is (the engine would
// move a damaged file aside): 0, or 1 with a line on stderr when the file is damaged.
int dumpPrefs(const std::string& dataDir, std::string_view program);

// A player program's run, read from its command line: the options, the scenario read whole (a bad
// file changes nothing, since the store is not open yet) and the data directory.
struct PreparedRun {
  PlayerOptions options;
  std::optional<Scenario> scenario;
  std::string dataDir;
};

// The store a headless run plays on. With --data-dir, that directory; without it, scripted play
// and the autoplay a store in memory (kept over a scenario's restarts), and the monkey soak (which
// restarts the game on its directory and checks the file) a scratch directory under the system's
// temporary directory, removed when the run ends: a demo run never changes the saved progress.
class RunStore {
 public:
  RunStore(const PreparedRun& run, std::string_view program);
  ~RunStore();
  RunStore(const RunStore&) = delete;
  RunStore& operator=(const RunStore&) = delete;

  // Empty: the store lives in memory.
  const std::string& dataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  std::string scratch_;  // made for this run, removed at its end
};

// The directory a run with a window saves in: the one given, else none (a store in memory) for a
// screenshot run, else the player's own.
std::string windowDataDir(const PreparedRun& run);

// The run to play, or the status to exit with at once: after --help (0), a refused option, a bad
// scenario file or an unusable data directory (2), or --dump-prefs (its own status).
std::variant<PreparedRun, int> prepareRun(const std::vector<std::string>& arguments, std::string_view program,
                                          const std::string& usage);

}  // namespace play
