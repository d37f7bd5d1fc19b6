// A run of the hunting game for the content tests: the whole game registered on an engine with an
// in-memory store, started at the health notice, with helpers to reach any scene the way the
// game does and to read what the scene holds.
#pragma once

#include <string>
#include <vector>

#include "content/play/PlaySession.h"
#include "platform/log.h"

namespace content_test {

inline play::PlayerOptions headlessOptions(play::HostKind host = play::HostKind::Desktop) {
  play::PlayerOptions options;
  options.headless = true;
  options.seed = 7;
  options.host = host;
  return options;
}

// Every error line logged since the last clear.
inline std::vector<std::string> errorLines() {
  std::vector<std::string> errors;
  for (const eng::LogLine& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace content_test
