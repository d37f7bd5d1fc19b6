// Reading and running the window's command-line options.
#include "platform/window/WindowCommand.h"

#include <charconv>
#include <string_view>

namespace eng::window {

// Reads the window's options one at a time into a WindowRequest, then turns that request into a
// screenshot run or windowed play. takeWindowOption returns how many arguments it used, value
// included, so the caller's loop can step past them; on -1 the request is left as it was.
int takeWindowOption(int argc, char** argv, int i, WindowRequest& request, std::string& error) {
  if (i < 0 || i >= argc || !argv[i]) return 0;
  const std::string_view option = argv[i];
  const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
  if (option == "--screenshot") {
    if (!value || !*value) {
      error = "--screenshot needs a file name";
      return -1;
    }
    request.screenshotFile = value;
    return 2;
  }
  if (option == "--frames") {
    const std::string_view text = value ? value : "";
    int frames = 0;
    // from_chars stops at the first character it cannot use: "12x" gives 12 with end short of the
    // text, so the end test rejects it. An overflowing number is caught through fault.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || frames < 1) {
      error = "--frames needs a whole number of frames, 1 or more";
      return -1;
    }
    request.frames = frames;
    return 2;
  }
  if (option == "--host") {
    if (!value || std::string_view(value) != "simulated") {
      error = "--host knows only \"simulated\"";
      return -1;
    }
    request.simulatedHost = true;
    return 2;
  }
  return 0;
}

int runRequest(Engine& engine, const WindowRequest& request, WindowOptions options) {
  // Either source can switch the simulated host on; neither can switch it off.
  options.simulatedHost = options.simulatedHost || request.simulatedHost;
  if (!request.screenshotFile.empty())
    return saveScreenshot(engine, request.screenshotFile, request.frames, options) ? 0 : 1;
  return runWindowed(engine, options);
}

}  // namespace eng::window
