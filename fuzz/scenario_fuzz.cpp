// The scripted-play reader against arbitrary bytes: it refuses with "FILE:LINE: what" or accepts,
// never crashes, and every step it accepts is one the runner can play without tripping over it:
// the arguments the runner reads are there and its number conversions succeed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/runner/Scenario.h"

namespace {

// The runner's own conversions, which throw on what they cannot read.
bool runnerReads(const play::ScenarioStep& s) {
  const std::string& c = s.command;
  try {
    if (c == "frames" || c == "age") (void)std::stoi(s.words.at(0));
    // The runner reads times with the reader's own conversion.
    if (c == "wait" && !play::secondsOf(s.words.at(0))) return false;
    if ((c == "until-scene" || c == "hunt") && !s.rest.empty() && !play::secondsOf(s.rest)) return false;
    if (c == "set-int") (void)std::stoi(s.words.at(1));
    if (c == "expect-int") (void)std::stoi(s.words.at(2));
    if (c == "screen" && !play::screenSizeOf(s.words.at(0))) return false;
    if (c == "press" || c == "call") return play::splitTarget(s.words.at(0)).has_value();
    if (c == "click" || c == "tap") return play::referencePointOf(s.words.at(0), s.words.at(1)).has_value();
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  play::ScenarioRead read = play::parseScenario(text, "fuzz.play");
  if (!read.scenario) {
    if (read.error.rfind("fuzz.play:", 0) != 0) std::abort();
    return 0;
  }
  int lastLine = 0;
  for (const play::ScenarioStep& step : read.scenario->steps) {
    if (step.line <= lastLine || step.command.empty()) std::abort();
    if (!runnerReads(step)) std::abort();
    lastLine = step.line;
  }
  return 0;
}
