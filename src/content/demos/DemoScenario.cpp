// The scripted runs of the art demos.
#include "content/demos/DemoScenario.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/engine.h"
#include "platform/ui/GuiRecorder.h"

namespace artdemos {

namespace {

// Accepts the text only if all of it is one finite number. "12" passes; "12x" stops short of the
// end, " 12" and an empty text fail to parse, and "inf" or "nan", which from_chars accepts, are
// turned away by isfinite().
std::optional<double> number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// What follows the first `words` words of a line, its spaces kept.
std::string_view restAfter(std::string_view line, std::size_t words) {
  // Each round steps past exactly one space, so "press Fire " gives "Fire " with its trailing
  // space, and a second space after the command would stay at the front. A line with too few
  // spaces gives an empty view.
  std::size_t at = 0;
  for (std::size_t w = 0; w < words; ++w) {
    at = line.find(' ', at);
    if (at == std::string_view::npos) return {};
    ++at;
  }
  return line.substr(at);
}

bool drew(const eng::GuiRecorder& gui, std::string_view text) {
  for (const eng::GuiItem& item : gui.items())
    if (item.text == text) return true;
  return false;
}

// The largest count of frames or seconds one line may ask for: an hour of play.
constexpr double kMostFrames = 60.0 * 60.0 * 60.0;
// These limits also keep the later casts in range: 216000 frames fit easily in an int.
constexpr double kMostSeconds = 60.0 * 60.0;

}  // namespace

// Runs the script line by line and stops at the first failure; reaching the end returns the
// default outcome, which is success. Input commands such as hold, type, mouse and axis play no
// frame themselves, so a later frames, seconds, press or scene line is what lets the game see
// them.
ScenarioOutcome runScenario(eng::Engine& engine, std::istream& script) {
  eng::GuiRecorder& gui = engine.module<eng::GuiRecorder>();
  std::string line;
  int lineNumber = 0;
  auto fail = [&](bool malformed, const std::string& why) {
    return ScenarioOutcome{false, malformed, "line " + std::to_string(lineNumber) + ": " + why};
  };
  while (std::getline(script, line)) {
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in a text editor.
    ++lineNumber;
    // getline() leaves the carriage return of a Windows line ending, which would otherwise become
    // part of a caption or key name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string command;
    words >> command;
    // This is a view into the current line and is valid only until the next getline().
    const std::string_view rest = restAfter(line, 1);
    if (command == "scene") {
      if (!engine.scenes().LoadScene(rest)) return fail(true, "no demo scene \"" + std::string(rest) + "\"");
      engine.Frame();  // the switch happens at the end of this frame
      engine.Frame();  // and the new scene draws its first GUI pass in this one
    } else if (command == "frames" || command == "seconds") {
      const auto amount = number(rest);
      const double most = command == "frames" ? kMostFrames : kMostSeconds;
      if (!amount || *amount < 0 || *amount > most) return fail(true, command + " needs a number from 0 to " + std::to_string(static_cast<long>(most)));
      // A fraction of a frame is dropped: "frames 2.7" plays 2.
      if (command == "frames") engine.RunFrames(static_cast<int>(*amount));
      else engine.RunSeconds(*amount);
    } else if (command == "press") {
      if (rest.empty()) return fail(true, "press needs a caption");
      // The press is queued before the frame, because the button takes it during the GUI pass that
      // frame runs.
      gui.pressNext(std::string(rest));
      engine.Frame();
    } else if (command == "mouse") {
      float x = 0, y = 0;
      if (!(words >> x >> y)) return fail(true, "mouse needs two pixel numbers");
      engine.input().setMousePosition(eng::Vec2(x, y));
    } else if (command == "hold" || command == "release" || command == "tap") {
      if (rest.empty()) return fail(true, command + " needs a key name");
      if (command == "hold") engine.input().pressKey(rest);
      else if (command == "release") engine.input().releaseKey(rest);
      else engine.input().tapKey(rest);
    } else if (command == "type") {
      engine.input().typeText(rest);
    } else if (command == "axis") {
      // Splitting at the last space allows names with spaces: "Mouse ScrollWheel 0.1" gives "Mouse
      // ScrollWheel" and 0.1. With no space at all the number is not even tried, so split + 1 is
      // never computed from npos.
      const std::size_t split = rest.rfind(' ');
      const auto value = split == std::string_view::npos ? std::nullopt : number(rest.substr(split + 1));
      if (!value) return fail(true, "axis needs a name and a number");
      engine.input().setAxis(rest.substr(0, split), static_cast<float>(*value));
    } else if (command == "expect-gui") {
      // A failed expectation is reported as not malformed: the script was readable, but the game
      // did something else.
      if (!drew(gui, rest)) return fail(false, "the GUI did not draw \"" + std::string(rest) + "\"");
    } else if (command == "expect-scene") {
      if (engine.scenes().activeSceneName() != rest)
        return fail(false, "the running scene is \"" + engine.scenes().activeSceneName() + "\", not \"" + std::string(rest) + "\"");
    } else {
      return fail(true, "unknown command \"" + command + "\"");
    }
  }
  return {};
}

}  // namespace artdemos
