// The window's own command-line options, for player programs:
//   --screenshot FILE   render, save the last frame as a PNG and exit
//   --frames N          frames rendered for the screenshot (1 or more; default 1)
//   --host simulated    stand in for the publisher's host (adverts, toasts)
// A player loops over its arguments and offers each one here first:
//   int taken = eng::window::takeWindowOption(argc, argv, i, request, error);
//   if (taken < 0) { print error; exit 2; }  if (taken > 0) { i += taken - 1; continue; }
#pragma once

#include <string>

#include "platform/window/Window.h"

namespace eng::window {

struct WindowRequest {
  std::string screenshotFile;  // empty: play in the window
  int frames = 1;
  bool simulatedHost = false;
};

// How many arguments starting at argv[i] were the window's (0: none of its options), or -1 with
// `error` set when an option's value is missing or wrong.
int takeWindowOption(int argc, char** argv, int i, WindowRequest& request, std::string& error);

// Does what was asked: the screenshot run (0 saved, 1 not) or play in the window.
int runRequest(Engine& engine, const WindowRequest& request, WindowOptions options = {});

}  // namespace eng::window
