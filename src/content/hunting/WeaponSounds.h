// The shot each weapon of the room makes, by the weapon's name key.
#pragma once

#include <string_view>

#include "platform/resources.h"

namespace content {

// The effect bank's shot for a room weapon ("gun_pistol" fires "shot_pistol"); a name with no
// shot of its own fires the rifle's, with an error line.
eng::AudioClipRef shotSoundOf(std::string_view weaponNameKey);

}  // namespace content
