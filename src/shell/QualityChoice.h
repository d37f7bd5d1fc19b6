// The graphics quality level the player picked on the options card, kept in the store ("Quality")
// so the next start draws the same way.
#pragma once

#include "platform/engine.h"

// Sets the level and keeps it.
void chooseQuality(eng::Engine& engine, int level);
// Sets the kept level, when there is one and it exists; otherwise the level stays as it is.
void restoreQuality(eng::Engine& engine);
