// Measures of a synthesised sound for the effect tests: loudness, peak, where its energy lies in
// time and in pitch.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/EffectBank.h"
#include "platform/audio/EffectSynth.h"

namespace soundtest {

using eng::EffectBank;
namespace synth = eng::synth;

inline double rms(const std::vector<std::int16_t>& pcm) {
  double sum = 0.0;
  for (std::int16_t s : pcm) sum += static_cast<double>(s) * s;
  return pcm.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
}

inline int peak(const std::vector<std::int16_t>& pcm) {
  int loudest = 0;
  for (std::int16_t s : pcm) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// Share of the energy in the first `seconds` of a sound.
inline double energyShareBefore(const std::vector<std::int16_t>& pcm, float seconds) {
  const std::size_t cut = std::min(pcm.size(), static_cast<std::size_t>(seconds * EffectBank::kSampleRate));
  double head = 0.0, all = 0.0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const double e = static_cast<double>(pcm[i]) * pcm[i];
    all += e;
    if (i < cut) head += e;
  }
  return all > 0.0 ? head / all : 0.0;
}

// Share of a sound's energy below about 400 Hz.
inline double lowShare(const std::vector<std::int16_t>& pcm) {
  synth::Resonator low;
  double below = 0.0, all = 0.0;
  for (std::int16_t s : pcm) {
    const double x = s / 32768.0;
    const double l = low.lowPass(static_cast<float>(x), 400.0f, 0.7f);
    below += l * l;
    all += x * x;
  }
  return all > 0.0 ? below / all : 0.0;
}

}  // namespace soundtest
