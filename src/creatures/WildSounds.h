// The sounds of the wild the hunting game adds to the effect bank: the dinosaurs' and the deer's
// voices and the hunting ground's ambience by day and by night. addWildSounds() registers them
// (the game does at start-up); clip() does too before it hands out a clip, so a creature built
// on its own in a test still finds its voice.
#pragma once

#include <string_view>

#include "platform/resources.h"

namespace wild {

inline constexpr std::string_view dinoRoar = "dino_roar";
inline constexpr std::string_view dinoBite = "dino_bite";
inline constexpr std::string_view deerCall = "deer_call";
inline constexpr std::string_view ambientDay = "ambient_day";      // birds over wind, loops
inline constexpr std::string_view ambientNight = "ambient_night";  // wind and crickets, loops
inline constexpr std::string_view nightOwl = "night_owl";
inline constexpr std::string_view nightWolf = "night_wolf";

// Adds the wild sounds to the effect bank once; later calls do nothing.
void addWildSounds();
// The effect bank's clip of a sound, the wild ones added first.
eng::AudioClipRef clip(std::string_view name);

}  // namespace wild
