// The game's tunes: each clip's name is its music file's (assets/music/<name>.ogg, rendered by
// assets/src/music/render) and its length the file's loop.
#pragma once

#include "platform/resources.h"

namespace content {

struct Tune {
  const char* clip;
  float seconds;
};

inline constexpr Tune kMenuTune{"menu_music", 60.0f};
inline constexpr Tune kMenuTuneTwo{"menu_music_two", 45.0f};
inline constexpr Tune kDayHuntTune{"day_music", 48.0f};
inline constexpr Tune kNightHuntTune{"night_music", 40.0f};

inline eng::AudioClipRef clipOf(const Tune& tune) { return eng::makeClip(tune.clip, tune.seconds); }

}  // namespace content
