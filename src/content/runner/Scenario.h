// Scripted play: a text file of one command per line ("#" starts a comment), read and checked
// whole before anything runs, so a bad file changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace play {

struct ScenarioStep {
  int line = 0;
  std::string command;
  std::vector<std::string> words;  // the arguments, split at spaces
  std::string rest;                // everything after the command's fixed words (texts with spaces)
};

struct Scenario {
  std::string file;
  std::vector<ScenarioStep> steps;
};

struct ScenarioRead {
  std::optional<Scenario> scenario;
  std::string error;  // "FILE:LINE: what is wrong"
};

ScenarioRead parseScenario(std::string_view text, const std::string& file);
ScenarioRead readScenarioFile(const std::string& file);

// "Class.operation" split in two; nothing when either half is empty.
std::optional<std::pair<std::string, std::string>> splitTarget(const std::string& target);
bool isComparison(std::string_view op);
// "WIDTHxHEIGHT" as the screen command takes it (1 to 16384 pixels each), or nothing.
std::optional<std::pair<int, int>> screenSizeOf(std::string_view text);
// A number of seconds as the reader accepts it (0 up to ten million), or nothing. The runner
// converts with the same function, so what the reader let through always converts.
std::optional<double> secondsOf(std::string_view text);
// A point of `click X Y` / `tap X Y` in reference units of the 1280 x 720 canvas (each coordinate
// from 0 up to 10000, fractions allowed), or nothing; the runner converts with it too.
std::optional<std::pair<float, float>> referencePointOf(std::string_view x, std::string_view y);

}  // namespace play
