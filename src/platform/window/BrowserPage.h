// The window in a browser page (the WebAssembly build): the page's animation frames drive the
// frames, the canvas fills the page at the device's pixel density, and the page saves the store
// when it is hidden or closed. Only the browser build has these; Window.cpp calls them there.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/window/Window.h"

namespace eng::window {

// Numbers the page's tests read from the running game by name, through dino_page_count(name):
// the program registers what it has (the hunting game the rounds in its clips). A name registered
// again takes the new count; reading a name none registered gives -1.
void addPageCount(std::string name, std::function<int(Engine&)> count);
int readPageCount(Engine& engine, std::string_view name);

// Whether this runs in a page with a canvas to draw on (false under node).
bool browserPageShown();

// Opens the window on the page's canvas and hands its frames to the browser's animation frames.
// Never returns to its caller while the page lives; 1 when no window could be opened.
int runInBrowser(Engine& engine, const WindowOptions& options);

}  // namespace eng::window
