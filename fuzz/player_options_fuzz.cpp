// The desktop player's command line against arbitrary arguments (the bytes split at NUL, as the
// kernel hands them over): it refuses with the usage status and a message, or accepts options
// that hold only what the checks allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/runner/PlayerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) arguments.push_back(current);

  play::ParsedOptions parsed = play::parsePlayerOptions(arguments);
  if (!parsed.options) {
    if (parsed.status != play::kUsageError || parsed.error.rfind("dinohunt: ", 0) != 0) std::abort();
    return 0;
  }
  const play::PlayerOptions& o = *parsed.options;
  if (parsed.status != 0 || o.frames < 1 || o.age < 0 || o.channel.empty()) std::abort();
  if (!o.scenario.empty() && !o.headless) std::abort();
  return 0;
}
