// The sounds the hunting grounds are built with: each room weapon's shot and the ambience.
#pragma once

#include <string_view>

#include "platform/engine.h"
#include "platform/resources.h"

namespace content {

// The effect bank's shot for a room weapon ("gun_pistol" fires "shot_pistol"); a name with no
// shot of its own fires the rifle's, with an error line.
eng::AudioClipRef shotSoundOf(std::string_view weaponNameKey);

// The looping air of a hunting ground: birds over the wind by day, wind and crickets by night.
void addAmbience(eng::Engine& e, bool night);

}  // namespace content
