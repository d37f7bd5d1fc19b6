// Process-wide sound switches, reset with the other statics of a run.
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/statics.h"

namespace eng {

namespace {
bool gPaused = false;
float gVolume = 1.0f;
float gEffectVolume = 1.0f;
// The reset repeats the initial values above, so a changed default must be changed in both places.
[[maybe_unused]] const RunStatics::Id kReset = RunStatics::onReset([] {
  gPaused = false;
  gVolume = 1.0f;
  gEffectVolume = 1.0f;
});

// NaN needs its own case because std::clamp would hand it back unchanged, its comparisons all
// being false. Otherwise 1.7 becomes 1 and -0.5 becomes 0.
float unitRange(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

bool AudioListener::pause() { return gPaused; }

void AudioListener::setPause(bool paused) { gPaused = paused; }

float AudioListener::volume() { return gVolume; }

void AudioListener::setVolume(float volume) { gVolume = unitRange(volume); }

float AudioListener::effectVolume() { return gEffectVolume; }

void AudioListener::setEffectVolume(float volume) { gEffectVolume = unitRange(volume); }

}  // namespace eng
