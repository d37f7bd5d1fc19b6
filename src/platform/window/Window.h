// The desktop window: shows a running engine's 3D scene and widgets, feeds the mouse and keyboard
// into its input, plays its sounds, stands in for the publisher's host with `--host simulated`,
// and saves screenshots. SDL, OpenGL and Dear ImGui stay behind this header.
//
// A player program plugs it in like this (link platform_window; WindowCommand.h reads the
// --screenshot, --frames and --host options and runs them):
//
//   eng::Engine engine(engineOptions);
//   ...register the scenes...; engine.StartFirstScene();
//   eng::window::WindowOptions window;
//   window.simulatedHost = hostArgument == "simulated";        // --host simulated
//   if (!screenshotFile.empty())                               // --screenshot FILE --frames N
//     return eng::window::saveScreenshot(engine, screenshotFile, frames, window) ? 0 : 1;
//   if (eng::window::displayAvailable()) status = eng::window::runWindowed(engine, window);
//   else ...play headless...
//   engine.prefs().Save();
//
// Played in the window (runWindowed), each frame advances the game by the real time since the
// last one, at most 1/15 s, so a slow frame rate does not slow the game down. Screenshots and
// tests step the fixed frame time (EngineOptions::frameTime), so the same number of frames always
// shows the same screen. SDL_VIDEODRIVER=offscreen draws without any X server (CI);
// SDL_AUDIODRIVER=dummy plays sound nowhere.
//
// Fingers (SDL's finger events, several at once) reach the input as touches and press widgets
// like the mouse; SDL's own mouse events made from a finger are left out.
//
// On the desktop the played window opens at the display's usable area (or the size it was left
// at), can be resized (the layout follows every size), F11 toggles full screen and F3 the frame
// counter. The 3D view is drawn at RenderSettings::renderScale of the window's pixels, the widgets
// and text at all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace eng::window {

class SimulatedHost;

struct WindowOptions {
  int width = 1280;  // pixels
  int height = 720;
  // Open at the display's usable area, or at the size the player left the window at (kept in the
  // store, WindowSizing.h), instead of width x height; runWindowed turns it on.
  bool fitDisplay = false;
  std::string title = "Dino Hunt";
  // Not shown on the desktop; screenshots use it.
  bool hidden = false;
  // Installs SimulatedHost as the host activity and makes the app report Android, so the bridge
  // really asks it: adverts show as an overlay with a countdown, tips as toasts.
  bool simulatedHost = false;
  std::string hostChannel = "xiaomi";
  int hostAge = 8;
  float advertSeconds = 5.0f;  // a watched advert runs this long
  float tipSeconds = 2.0f;     // a toast stays this long
  bool sound = true;
  // Escape presses the shown button bound to this operation (the hunt's pause button).
  std::string pauseOperation = "PausedHere";
  std::string fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::string iconFontFile = "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf";
  // Text resources whose every character goes into the font from the start (the string tables);
  // any other text on screen joins it the first frame it shows.
  std::vector<std::string> glyphTables{"zh", "en"};
  // runWindowed asks it before each frame; false ends the run (the player's Ctrl-C flag).
  std::function<bool()> keepGoing;
  // Real-time pacing (runWindowed turns it on): the game advances by the clock's time since the
  // last frame, at most maxFrameSeconds; off, every frame is the fixed frame time.
  bool realTime = false;
  float maxFrameSeconds = 1.0f / 15.0f;
  // Seconds on a steady clock; SDL's performance counter when empty (tests give their own).
  std::function<double()> clock;
};

// Whether a window can be opened here: a real display, or SDL's offscreen driver.
bool displayAvailable();

// Plays until the window is closed or the game quits, one engine frame per screen refresh.
// Returns 0, or 1 when no window could be opened (the reason is logged).
int runWindowed(Engine& engine, const WindowOptions& options = {});

// Renders `frames` frames (at least one) and saves the last one as a PNG. False on failure, logged.
bool saveScreenshot(Engine& engine, const std::string& file, int frames, const WindowOptions& options = {});

// The window itself, for programs and tests that drive it frame by frame. It must end before its
// engine does (it takes its drawing step and a watcher object out of the engine as it closes).
class FrontEnd {
 public:
  FrontEnd(Engine& engine, WindowOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Opens the window, GL, the font and the sound. False (and a log line) when there is no display.
  bool open();
  bool isOpen() const;

  // One frame: window events into the input and widgets, one engine frame (drawn in its render
  // step), sound brought in line, then the picture shown. With keepPixels the frame is kept for
  // pixels() and savePng(). False once the window was closed or the game asked to quit.
  bool frame(bool keepPixels = false);

  // The last kept frame, RGBA, top row first.
  const std::vector<std::uint8_t>& pixels() const;
  int width() const;
  int height() const;
  bool savePng(const std::string& file) const;

  // Mouse look owns the pointer (during a hunt); widgets cannot be clicked meanwhile.
  bool pointerCaptured() const;
  // Whether the font holds this character (texts outside it show as "?").
  bool hasGlyph(char32_t character) const;
  // The host stand-in, when the options asked for it.
  SimulatedHost* host() const;

  // The largest render scale the 3D view may take (the browser lowers it to keep its frame rate);
  // the render settings' scale is drawn when it is lower. 1 at the start.
  void capRenderScale(float cap);
  // The scale the last frame's 3D view was drawn at.
  float renderScaleDrawn() const;
  // Whether the frame counter (F3) shows.
  bool frameCounterShown() const;
  bool fullScreen() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::window
