// The desktop player's command line: what to play (by itself, a scenario, or with a window),
// where the saved progress lives and how the publisher's host behaves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace play {

inline constexpr int kUsageError = 2;

enum class HostKind { Desktop, Simulated };

struct PlayerOptions {
  bool headless = false;
  std::string scenario;       // empty: no scripted play
  std::string dataDir;        // empty: the default under the XDG data home
  std::string screensDir;     // empty: the built-in screen files; else files here replace them
  bool dumpPrefs = false;
  std::uint32_t seed = 12345;
  HostKind host = HostKind::Desktop;
  std::string channel = "xiaomi";
  int age = 8;
  std::string screenshot;     // with a window: save the last of `frames` frames here
  int frames = 60;
  double monkeySeconds = 0.0;  // > 0: the monkey soak for this much game time (headless, simulated host)
  bool help = false;
};

// Either the options, or the message to print and the status to exit with.
struct ParsedOptions {
  std::optional<PlayerOptions> options;
  std::string error;
  int status = 0;
};

// `program` names the player in the messages (the other players share these options).
ParsedOptions parsePlayerOptions(const std::vector<std::string>& arguments, std::string_view program = "dinohunt");
std::string usageText();

}  // namespace play
