// The window in a browser page (the WebAssembly build): the page's animation frames drive the
// frames, the canvas fills the page at the device's pixel density, and the page saves the store
// when it is hidden or closed. Only the browser build has these; Window.cpp calls them there.
#pragma once

#include "platform/engine.h"
#include "platform/window/Window.h"

namespace eng::window {

// Whether this runs in a page with a canvas to draw on (false under node).
bool browserPageShown();

// Opens the window on the page's canvas and hands its frames to the browser's animation frames.
// Never returns to its caller while the page lives; 1 when no window could be opened.
int runInBrowser(Engine& engine, const WindowOptions& options);

}  // namespace eng::window
