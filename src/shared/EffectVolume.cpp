// Reading and writing the effect volume; the text is the shortest decimal form of the float.
#include "shared/EffectVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/statics.h"
#include "shared/Keys.h"

namespace {
// The saved text is the source of the volume: apply() reads it through stored() on every update
// and hands it to the listener, while store() writes it and sets the listener at once. gWarned
// keeps an unreadable text from logging an error each frame, and is cleared for each run.
bool gWarned = false;
[[maybe_unused]] const eng::RunStatics::Id kReset = eng::RunStatics::onReset([] { gWarned = false; });
}  // namespace

void EffectVolume::Update() { apply(); }

float EffectVolume::stored() {
  if (!eng::PlayerPrefs::HasKey(keys::EffectVolume)) return keys::EffectVolumeDefault;
  const std::string text = eng::PlayerPrefs::GetString(keys::EffectVolume);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The parse must end where the text ends, so "0.5x" is refused rather than read as 0.5; isfinite
  // turns away "nan" and "inf", which strtof accepts.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
    if (!gWarned) eng::Debug::LogError("EffectVolume: \"" + text + "\" is no volume, effects play at full volume");
    gWarned = true;
    return keys::EffectVolumeDefault;
  }
  return std::clamp(value, 0.0f, 1.0f);
}

void EffectVolume::store(float volume) {
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : keys::EffectVolumeDefault;
  eng::PlayerPrefs::SetString(keys::EffectVolume, eng::toText(v));
  eng::PlayerPrefs::Save();
  eng::AudioListener::setEffectVolume(v);
}

void EffectVolume::apply() { eng::AudioListener::setEffectVolume(stored()); }
