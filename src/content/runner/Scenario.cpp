// Reading scenario files: the grammar of every command and its arguments.
#include "content/runner/Scenario.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace play {
namespace {

// How many fixed words a command takes and what follows them.
enum class Tail { None, Optional, Text, OptionalText };
// One command's shape. parseScenario peels off the given number of words, judges what remains by
// the tail, and quotes usage in its messages about too few or too many arguments.
struct Grammar {
  int words;     // fixed words after the command
  Tail tail;     // the rest of the line
  const char* usage;
};

// A command exists for the reader only if it has an entry here. The word counts also protect
// checkArguments, which indexes the words without testing their number: set-int must keep 2
// because its check reads w[1]. The table is built once, on the first call.
const std::map<std::string, Grammar, std::less<>>& grammar() {
  static const std::map<std::string, Grammar, std::less<>> commands{
      {"frames", {1, Tail::None, "frames N"}},
      {"wait", {1, Tail::None, "wait SECONDS"}},
      {"until-scene", {1, Tail::Optional, "until-scene NAME [TIMEOUT]"}},
      {"press", {1, Tail::OptionalText, "press Class.operation [ARG]"}},
      {"call", {1, Tail::OptionalText, "call Class.operation [ARG]"}},
      {"key", {1, Tail::None, "key NAME"}},
      {"hunt", {0, Tail::Optional, "hunt [TIMEOUT]"}},
      {"set-int", {2, Tail::None, "set-int KEY N"}},
      {"set-text", {1, Tail::OptionalText, "set-text KEY TEXT"}},
      {"expect-int", {3, Tail::None, "expect-int KEY OP N"}},
      {"expect-text", {1, Tail::OptionalText, "expect-text KEY TEXT"}},
      {"expect-absent", {1, Tail::None, "expect-absent KEY"}},
      {"expect-scene", {1, Tail::None, "expect-scene NAME"}},
      {"expect-active", {2, Tail::None, "expect-active OBJECT true|false"}},
      {"expect-label", {1, Tail::OptionalText, "expect-label OBJECT TEXT"}},
      {"expect-shown-texts", {1, Tail::Text, "expect-shown-texts N TEXT"}},
      {"expect-log", {0, Tail::Text, "expect-log TEXT"}},
      {"expect-no-log", {0, Tail::Text, "expect-no-log TEXT"}},
      {"advert", {1, Tail::None, "advert watch|abandon"}},
      {"rewards", {1, Tail::None, "rewards on|off"}},
      {"channel", {1, Tail::None, "channel NAME"}},
      {"age", {1, Tail::None, "age N"}},
      {"restart", {0, Tail::None, "restart"}},
      {"screen", {1, Tail::None, "screen WIDTHxHEIGHT"}},
      {"screenshot", {0, Tail::Text, "screenshot FILE"}},
      {"expect-layout-clean", {0, Tail::None, "expect-layout-clean"}},
      {"open-scene", {1, Tail::None, "open-scene NAME"}},
      {"click", {2, Tail::None, "click X Y"}},
      {"tap", {2, Tail::None, "tap X Y"}},
  };
  return commands;
}

// Whatever passes here also converts with std::stoi without throwing, since the whole text is a
// number that fits an int; "2147483648" and "5 " are refused.
bool isInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool isSeconds(std::string_view text) { return secondsOf(text).has_value(); }

// Removing the carriage return lets files with Windows line endings read the same as others. Text
// made only of blanks gives an empty string.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// What is wrong with the arguments of a well-formed line, or empty.
std::string checkArguments(const ScenarioStep& s) {
  const auto& w = s.words;
  const std::string& c = s.command;
  // isInt has to come first: std::stoi throws on text that is not a number or does not fit. Zero
  // frames pass, -1 is refused.
  if (c == "frames" && (!isInt(w[0]) || std::stoi(w[0]) < 0)) return "frames needs a whole number of frames";
  if (c == "wait" && !isSeconds(w[0])) return "wait needs a number of seconds";
  if (c == "expect-shown-texts" && (!isInt(w[0]) || std::stoi(w[0]) < 0)) return "expect-shown-texts needs a whole number of texts";
  // The timeout is an optional tail, so it sits in rest and not in words; an empty rest means that
  // none was given.
  if ((c == "until-scene" || c == "hunt") && !s.rest.empty() && !isSeconds(s.rest)) return c + " needs a timeout in seconds";
  if ((c == "press" || c == "call") && !splitTarget(w[0])) return c + " needs Class.operation, found '" + w[0] + "'";
  if (c == "set-int" && !isInt(w[1])) return "set-int needs a whole number, found '" + w[1] + "'";
  // The operator is checked before the number, so a line with both wrong is reported for its
  // operator.
  if (c == "expect-int" && !isComparison(w[1])) return "expect-int needs one of == != < <= > >=, found '" + w[1] + "'";
  if (c == "expect-int" && !isInt(w[2])) return "expect-int needs a whole number, found '" + w[2] + "'";
  if (c == "expect-active" && w[1] != "true" && w[1] != "false") return "expect-active needs true or false";
  if (c == "advert" && w[0] != "watch" && w[0] != "abandon") return "advert needs watch or abandon";
  if (c == "rewards" && w[0] != "on" && w[0] != "off") return "rewards needs on or off";
  if (c == "age" && (!isInt(w[0]) || std::stoi(w[0]) < 0)) return "age needs a whole number of years";
  if (c == "screen" && !screenSizeOf(w[0])) return "screen needs WIDTHxHEIGHT in pixels (1 to 16384 each), found '" + w[0] + "'";
  if ((c == "click" || c == "tap") && !referencePointOf(w[0], w[1]))
    return c + " needs a point in reference units (0 to 10000 each), found '" + w[0] + " " + w[1] + "'";
  return {};
}

}  // namespace

std::optional<std::pair<int, int>> screenSizeOf(std::string_view text) {
  // The split is at the first x, so "1280x720x2" leaves "720x2" as the height, which isInt
  // refuses. "x720" fails the same way on its empty width.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::string_view w = text.substr(0, x), h = text.substr(x + 1);
  if (!isInt(w) || !isInt(h)) return std::nullopt;
  const int width = std::stoi(std::string(w)), height = std::stoi(std::string(h));
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return std::nullopt;
  return std::make_pair(width, height);
}

std::optional<std::pair<std::string, std::string>> splitTarget(const std::string& target) {
  // Only the first dot splits: "A.b.c" gives "A" and "b.c". ".b" and "A." are refused, because one
  // half would be empty.
  const auto dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 >= target.size()) return std::nullopt;
  return std::make_pair(target.substr(0, dot), target.substr(dot + 1));
}

std::optional<double> secondsOf(std::string_view text) {
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Zero is accepted, but ten million itself is not. Written as a negated "inside" test, it also
  // refuses "nan", for which every comparison is false.
  if (!(value >= 0.0 && value < 1e7)) return std::nullopt;
  return value;
}

std::optional<std::pair<float, float>> referencePointOf(std::string_view x, std::string_view y) {
  auto coordinate = [](std::string_view text) -> std::optional<float> {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Unlike in secondsOf, the upper bound is included, so 10000 is a valid coordinate. The test
    // precedes the narrowing to float, and "nan" and "inf" both fail it.
    if (!(value >= 0.0 && value <= 10000.0)) return std::nullopt;
    return static_cast<float>(value);
  };
  auto px = coordinate(x), py = coordinate(y);
  if (!px || !py) return std::nullopt;
  return std::make_pair(*px, *py);
}

bool isComparison(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Reading is all or nothing: the first bad line returns its message without a scenario, and the
// steps gathered so far are dropped. Empty text, or text of comments only, gives a scenario with
// no steps.
ScenarioRead parseScenario(std::string_view text, const std::string& file) {
  Scenario scenario;
  scenario.file = file;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further newline, find returns npos, the largest value, and min turns it into the
    // end of the text. A last line that lacks a newline is therefore read like the others.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // A "#" starts a comment anywhere on the line.
    std::string line = trim(raw.substr(0, raw.find('#')));
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Numbering starts at 1, because lineNo is raised before the line is looked at. Blank and
    // comment lines count too, so the message points at the line an editor shows.
    auto fail = [&](const std::string& what) {
      return ScenarioRead{std::nullopt, file + ":" + std::to_string(lineNo) + ": " + what};
    };
    if (line.find('\0') != std::string::npos) return fail("the line holds a NUL character");
    ScenarioStep step;
    step.line = lineNo;
    std::istringstream in(line);
    in >> step.command;
    auto rule = grammar().find(step.command);
    if (rule == grammar().end()) return fail("unknown command '" + step.command + "'");
    const Grammar& g = rule->second;
    // The rest is cut from the line itself rather than read from the stream, which keeps the
    // spacing inside texts as it was written.
    std::string rest = trim(line.substr(step.command.size()));
    // Each pass moves one word from the front of rest into words. "expect-label Title Game over"
    // starts with rest "Title Game over" and ends with the word "Title" and rest "Game over". A
    // line that runs out of words early is refused with the command's usage.
    for (int i = 0; i < g.words; ++i) {
      std::istringstream words(rest);
      std::string word;
      if (!(words >> word)) return fail("too few arguments, expected: " + std::string(g.usage));
      step.words.push_back(word);
      // rest is already trimmed, so the word just read stands at its front and find locates that
      // one, even when the same word occurs again later.
      rest = trim(rest.substr(rest.find(word) + word.size()));
    }
    if (g.tail == Tail::None && !rest.empty()) return fail("too many arguments, expected: " + std::string(g.usage));
    // An optional tail is a single word: "hunt 30" passes and "hunt 30 40" is refused. Texts with
    // spaces need one of the two text tails.
    if (g.tail == Tail::Optional && rest.find(' ') != std::string::npos)
      return fail("too many arguments, expected: " + std::string(g.usage));
    if (g.tail == Tail::Text && rest.empty()) return fail("missing text, expected: " + std::string(g.usage));
    step.rest = rest;
    // This must come after the word loop, since checkArguments relies on the words being there.
    if (std::string wrong = checkArguments(step); !wrong.empty()) return fail(wrong);
    scenario.steps.push_back(std::move(step));
    if (end == text.size()) break;
  }
  return ScenarioRead{std::move(scenario), {}};
}

ScenarioRead readScenarioFile(const std::string& file) {
  std::error_code ec;
  // With the error code the test does not throw. A directory is refused here as well, before it
  // could be opened as a stream.
  if (!std::filesystem::is_regular_file(file, ec)) return ScenarioRead{std::nullopt, file + ": no such scenario file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScenarioRead{std::nullopt, file + ": cannot open the scenario file"};
  std::ostringstream text;
  // An empty file puts only the output stream into a failed state, not in, so it passes the test
  // below and is parsed as a scenario without steps.
  text << in.rdbuf();
  if (in.bad()) return ScenarioRead{std::nullopt, file + ": cannot read the scenario file"};
  return parseScenario(text.str(), file);
}

}  // namespace play
