// Reading the command line. Every refusal names the option and exits with the usage status before
// anything is loaded or written.
#include "content/runner/PlayerOptions.h"

#include <charconv>
#include <string_view>

namespace play {
namespace {

// Turns a list of arguments into either a filled PlayerOptions or a refusal that carries a message
// and the usage status. parsePlayerOptions walks the list once from left to right; an option that
// takes a value also consumes the argument after it. Text becomes a number only when the whole of
// it converts, and the first bad option ends the reading through refuse. Rules that involve
// several options are applied after the loop, so the order on the command line does not change
// them.
template <class T>
std::optional<T> wholeNumber(std::string_view text) {
  T value{};
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with end at the x;
  // only the comparison with the end of the text refuses it. It skips no spaces, takes no leading
  // plus sign, and reports a number too large for T as an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Leaves parsed.options empty, which is how prepareRun tells a refusal from options it can play.
ParsedOptions refuse(std::string_view program, std::string message) {
  ParsedOptions parsed;
  parsed.error = std::string(program) + ": " + std::move(message);
  parsed.status = kUsageError;
  return parsed;
}

}  // namespace

// The defaults quoted in this text are typed by hand. Changing the channel or age default in
// PlayerOptions means changing it here too.
std::string usageText() {
  return "usage: dinohunt [--headless] [--scenario FILE] [--data-dir DIR] [--dump-prefs] [--seed N]\n"
         "                [--host desktop|simulated] [--channel NAME] [--age N] [--screenshot FILE] [--frames N]\n"
         "                [--monkey SECONDS] [--screens DIR]\n"
         "  --headless           play without a window; without --scenario the game plays itself\n"
         "  --scenario FILE      run the scripted play in FILE (headless)\n"
         "  --data-dir DIR       keep the saved progress in DIR (default: $XDG_DATA_HOME/dinohunt)\n"
         "  --dump-prefs         print every saved key as key=value, sorted, and exit\n"
         "  --seed N             seed of the game's random numbers (0 to 4294967295)\n"
         "  --host KIND          desktop (videos finish at once) or simulated (a phone's host)\n"
         "  --channel NAME       the simulated host's distribution channel (default xiaomi)\n"
         "  --age N              the simulated host's age rating (default 8)\n"
         "  --screenshot FILE    with a window: save a picture after --frames frames\n"
         "  --monkey SECONDS     headless monkey soak: random taps, keys and videos for that much game time\n"
         "  --screens DIR        screen files in DIR (<screen>.json) replace the built-in ones\n";
}

// A repeated option simply overwrites its earlier value, so the last one wins. --help does not end
// the reading: a bad option after it is still refused.
ParsedOptions parsePlayerOptions(const std::vector<std::string>& arguments, std::string_view program) {
  PlayerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Moves i onto the value, so the loop's own ++i then steps past it. The next argument is taken
    // whatever it looks like: "--data-dir --headless" names a directory called "--headless". Null
    // means the option came last.
    auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--dump-prefs") {
      options.dumpPrefs = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--data-dir") {
      const std::string* dir = value();
      // An empty value is refused because an empty string in PlayerOptions already means that the
      // option was not given.
      if (!dir || dir->empty()) return refuse(program, "--data-dir needs a directory");
      options.dataDir = *dir;
    } else if (arg == "--screens") {
      const std::string* dir = value();
      if (!dir || dir->empty()) return refuse(program, "--screens needs a directory");
      options.screensDir = *dir;
    } else if (arg == "--scenario") {
      const std::string* file = value();
      if (!file || file->empty()) return refuse(program, "--scenario needs a file");
      options.scenario = *file;
    } else if (arg == "--screenshot") {
      const std::string* file = value();
      if (!file || file->empty()) return refuse(program, "--screenshot needs a file");
      options.screenshot = *file;
    } else if (arg == "--seed") {
      const std::string* text = value();
      // A missing value and an unreadable one both end as nullopt and share one message. With an
      // unsigned type from_chars accepts no minus sign, so "-1" is refused, and 4294967296 is out
      // of range.
      auto seed = text ? wholeNumber<std::uint32_t>(*text) : std::nullopt;
      if (!seed) return refuse(program, "--seed needs a whole number from 0 to 4294967295");
      options.seed = *seed;
    } else if (arg == "--frames") {
      const std::string* text = value();
      auto frames = text ? wholeNumber<int>(*text) : std::nullopt;
      if (!frames || *frames < 1) return refuse(program, "--frames needs a whole number of at least 1");
      options.frames = *frames;
    } else if (arg == "--monkey") {
      const std::string* text = value();
      double seconds = 0.0;
      // Only the end position is compared, not the error code. A number out of range such as
      // "1e999" is consumed whole but leaves seconds at 0.0, which the range test below then
      // refuses.
      const bool read = text && !text->empty() &&
                        std::from_chars(text->data(), text->data() + text->size(), seconds).ptr == text->data() + text->size();
      // The range is written as a negated "inside" test so that "nan", which from_chars can read,
      // fails as well. Zero is refused because 0.0 stands for no monkey at all.
      if (!read || !(seconds > 0.0 && seconds < 1e7)) return refuse(program, "--monkey needs a number of seconds of game time");
      options.monkeySeconds = seconds;
    } else if (arg == "--age") {
      const std::string* text = value();
      auto age = text ? wholeNumber<int>(*text) : std::nullopt;
      if (!age || *age < 0) return refuse(program, "--age needs a whole number of years");
      options.age = *age;
    } else if (arg == "--channel") {
      const std::string* name = value();
      if (!name || name->empty()) return refuse(program, "--channel needs a channel name");
      options.channel = *name;
    } else if (arg == "--host") {
      const std::string* kind = value();
      if (kind && *kind == "desktop") {
        options.host = HostKind::Desktop;
      } else if (kind && *kind == "simulated") {
        options.host = HostKind::Simulated;
      } else {
        return refuse(program, "--host needs desktop or simulated");
      }
    } else {
      return refuse(program, "unknown option '" + arg + "'");
    }
  }
  // Tested after the loop, when both values are known, so the pair is refused in either order.
  if (!options.scenario.empty() && options.monkeySeconds > 0.0) return refuse(program, "--scenario and --monkey cannot run together");
  // Scripted play and the monkey never open a window; the monkey plays on a simulated phone.
  if (!options.scenario.empty()) options.headless = true;
  // This overrides an explicit choice: "--monkey 60 --host desktop" still ends with the simulated
  // host.
  if (options.monkeySeconds > 0.0) {
    options.headless = true;
    options.host = HostKind::Simulated;
  }
  ParsedOptions parsed;
  parsed.options = options;
  return parsed;
}

}  // namespace play
