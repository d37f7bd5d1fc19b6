// The 3D pass's shader programs: compiled and linked from their texts, a failure logged once
// with what the program draws.
#pragma once

#include "platform/window/GlApi.h"

namespace eng::window {

// The linked program, or 0 with one error line naming `what` ("sky", "model", ...) and the
// compiler's words. The shaders themselves are freed either way.
GLuint linkProgram(const char* vertex, const char* fragment, const char* what);

}  // namespace eng::window
