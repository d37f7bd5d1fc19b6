// The building blocks the effect bank makes its sounds from: seeded noise, filters, oscillators,
// envelopes and a mono buffer to mix them into. Everything is plain arithmetic on floats, so the
// same seed gives the same samples on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace eng::synth {

inline constexpr int kSampleRate = 22050;
inline constexpr float kPi = 3.14159265358979f;

// A seed from a name (FNV-1a), the same on every platform.
std::uint32_t seedOf(std::string_view name);

// White noise in [-1, 1] from a small xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next();
  // A whole number in [0, bound).
  int below(int bound);
  // A float in [lo, hi].
  float between(float lo, float hi);

 private:
  std::uint32_t state_;
};

// One-pole low-pass; its high-pass is the input minus the low-pass.
class OnePole {
 public:
  float lowPass(float in, float cutoffHz);
  float highPass(float in, float cutoffHz) { return in - lowPass(in, cutoffHz); }

 private:
  float z_ = 0.0f;
  float tunedHz_ = -1.0f, coefficient_ = 0.0f;  // kept while the corner frequency holds
};

// State-variable filter: band-pass and low-pass with a resonance (q from 0.5, wide, to 20, narrow).
class Resonator {
 public:
  float bandPass(float in, float centreHz, float q);
  float lowPass(float in, float cutoffHz, float q);

 private:
  void step(float in, float hz, float q);
  float low_ = 0.0f, band_ = 0.0f;
  float tunedHz_ = -1.0f, tuning_ = 0.0f;  // the tuning coefficient, kept while the frequency holds
};

// sin(2 pi cycles), to within a few millionths, without the library's range reduction.
float sineOfCycles(float cycles);

// A sine oscillator whose frequency may change every sample; phase is kept in cycles.
class Oscillator {
 public:
  float sine(float hz, float phaseOffset = 0.0f);
  // A sawtooth that does not alias: a buzzing throat under the voices' formant filters.
  float buzz(float hz);

 private:
  void turn(float hz);
  float phase_ = 0.0f;
};

// Envelopes, all of time t in seconds.
float decay(float t, float seconds);                      // 1 at 0, falling by e every `seconds`
float attackDecay(float t, float attack, float seconds);  // linear rise, then exponential fall
// 0 before start and after end, a linear rise and fall of `edge` seconds at both ends.
float window(float t, float start, float end, float edge);
// From a to b along t in [0, length], eased.
float glide(float t, float length, float a, float b);

// A mono buffer of a given length.
class Buffer {
 public:
  explicit Buffer(float seconds);
  std::size_t size() const { return samples_.size(); }
  float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  static float timeOf(std::size_t i) { return static_cast<float>(i) / kSampleRate; }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  // Adds f(t) for every sample from `start` seconds on (wrapping round when `wrap`, for loops).
  void add(float start, float seconds, const std::function<float(float)>& f, bool wrap = false);
  // Soft saturation of the buffer scaled to a peak of 1: tanh(drive * x) / tanh(drive).
  void saturate(float drive);
  // Takes out any slow offset (below about 25 Hz).
  void removeDc();
  // Scales so the loudest sample is `peak`.
  void normalize(float peak);
  // Makes the end flow into the start: the last `seconds` are faded into the first.
  void loopSeam(float seconds);
  std::vector<std::int16_t> pcm() const;

 private:
  std::vector<float> samples_;
};

}  // namespace eng::synth
