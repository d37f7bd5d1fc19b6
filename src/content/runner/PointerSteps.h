// The scenario steps that press the screen where a player would: `click X Y` (the mouse) and
// `tap X Y` (a finger), in reference units of the 1280 x 720 canvas scaled to the current screen
// size as the window scales it. They go through the window's own hit test over what the screen
// shows now, so a covered button is not reached; a press that reaches no widget goes into the
// game (a mouse click, or a touch). Each is followed by one frame.
#pragma once

#include <optional>
#include <string>

#include "content/runner/HeadlessRun.h"
#include "content/runner/Scenario.h"

namespace play {

// Nothing when the step is not one of these; else empty when it held, or what failed.
std::optional<std::string> pointerStep(HeadlessRun& run, const ScenarioStep& step);

}  // namespace play
