// Noise, filters, oscillators, envelopes and the buffer the effects are mixed into.
#include "platform/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

// 32-bit FNV-1a, so a name gives the same seed on each run and synthesize() can repeat its
// samples.
std::uint32_t seedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // make the seed differ between platforms.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// A xorshift step; a state of 0 would stay 0. The top 24 bits fit a float exactly, and the result
// lies in [-1, 1).
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

int Noise::below(int bound) {
  // Returns without drawing, so the noise sequence does not move on here.
  if (bound <= 1) return 0;
  next();
  return static_cast<int>(state_ % static_cast<std::uint32_t>(bound));
}

float Noise::between(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

float OnePole::lowPass(float in, float cutoffHz) {
  // The exponential is worked out again only when the cutoff changes, as this runs once per
  // sample.
  if (cutoffHz != tunedHz_) {
    tunedHz_ = cutoffHz;
    coefficient_ = 1.0f - std::exp(-2.0f * kPi * std::max(cutoffHz, 1.0f) / kSampleRate);
  }
  z_ += coefficient_ * (in - z_);
  return z_;
}

// Chamberlin's form, kept stable by limiting the tuning coefficient.
void Resonator::step(float in, float hz, float q) {
  if (hz != tunedHz_) {
    tunedHz_ = hz;
    // A pitch above a fifth of the sample rate is tuned as if at that fifth, where 2 sin(0.2 pi)
    // is about 1.18.
    tuning_ = std::min(2.0f * std::sin(kPi * std::clamp(hz, 1.0f, kSampleRate * 0.2f) / kSampleRate), 1.2f);
  }
  const float f = tuning_;
  const float damping = 1.0f / std::max(q, 0.5f);
  // The order matters: low_ takes the previous band_, then high and band_ build on the new low_.
  low_ += f * band_;
  const float high = in - low_ - damping * band_;
  band_ += f * high;
}

// At the centre pitch the gain is about q, so a narrower band also rings louder. Each call
// advances the filter by one sample.
float Resonator::bandPass(float in, float centreHz, float q) {
  step(in, centreHz, q);
  return band_;
}

float Resonator::lowPass(float in, float cutoffHz, float q) {
  step(in, cutoffHz, q);
  return low_;
}

namespace {
// The largest whole number not above x, for the small phases here (a truncation is cheaper than
// the library's floor on plain x86-64).
float wholeBelow(float x) {
  const float t = static_cast<float>(static_cast<long>(x));
  return t > x ? t - 1.0f : t;
}
}  // namespace

float sineOfCycles(float cycles) {
  float c = cycles - wholeBelow(cycles + 0.5f);  // now in [-0.5, 0.5)
  // Folds onto the quarter cycle around zero, where the series is accurate: 0.4 cycles becomes
  // 0.1, which has the same sine.
  if (c > 0.25f) c = 0.5f - c;
  else if (c < -0.25f) c = -0.5f - c;
  const float x = 2.0f * kPi * c;
  const float x2 = x * x;
  constexpr float k6 = 1.0f / 6.0f, k20 = 1.0f / 20.0f, k42 = 1.0f / 42.0f, k72 = 1.0f / 72.0f;
  return x * (1.0f - x2 * k6 * (1.0f - x2 * k20 * (1.0f - x2 * k42 * (1.0f - x2 * k72))));
}

void Oscillator::turn(float hz) {
  constexpr float kPerSample = 1.0f / static_cast<float>(kSampleRate);
  phase_ += hz * kPerSample;
  // Wrapping keeps the phase small, so a long sound loses no float precision.
  phase_ -= wholeBelow(phase_);
}

float Oscillator::sine(float hz, float phaseOffset) {
  turn(hz);
  return sineOfCycles(phase_ + phaseOffset);
}

// A sawtooth whose jump is smoothed over one sample on each side (a polynomial band-limited step),
// so it does not alias; it falls from 0.94 to -0.94 over each cycle, as the sum of the first
// harmonics sin(k x) / k would.
float Oscillator::buzz(float hz) {
  turn(hz);
  // The lower limit avoids a division by zero below. At the jump both corrections bring the saw to
  // 0, so the two sides meet.
  const float step = std::clamp(hz / static_cast<float>(kSampleRate), 1e-6f, 0.5f);
  float t = phase_;
  float saw = 2.0f * t - 1.0f;
  if (t < step) {
    t /= step;
    saw -= t + t - t * t - 1.0f;
  } else if (t > 1.0f - step) {
    t = (t - 1.0f) / step;
    saw -= t * t + t + t + 1.0f;
  }
  return -saw * 0.94f;
}

float decay(float t, float seconds) { return t < 0.0f ? 0.0f : std::exp(-t / std::max(seconds, 1e-4f)); }

float attackDecay(float t, float attack, float seconds) {
  if (t < 0.0f) return 0.0f;
  // The fall is timed from the end of the attack, so the two parts join at 1.
  if (t < attack) return t / std::max(attack, 1e-4f);
  return decay(t - attack, seconds);
}

float window(float t, float start, float end, float edge) {
  if (t < start || t > end) return 0.0f;
  const float e = std::max(edge, 1e-4f);
  // An edge longer than half the span never reaches 1: 0.3 s with an edge of 1 s peaks at 0.15.
  return std::min({1.0f, (t - start) / e, (end - t) / e});
}

float glide(float t, float length, float a, float b) {
  const float x = std::clamp(t / std::max(length, 1e-4f), 0.0f, 1.0f);
  const float eased = x * x * (3.0f - 2.0f * x);
  return a + (b - a) * eased;
}

Buffer::Buffer(float seconds)
    : samples_(static_cast<std::size_t>(std::max(seconds, 0.01f) * kSampleRate), 0.0f) {}

// f gets seconds since the layer's start, in order. It is not called for samples outside the
// buffer, so noise and filters captured in it stand still there.
void Buffer::add(float start, float seconds, const std::function<float(float)>& f, bool wrap) {
  const long long first = static_cast<long long>(std::lround(start * kSampleRate));
  const long long count = static_cast<long long>(seconds * kSampleRate);
  const long long n = static_cast<long long>(samples_.size());
  for (long long i = 0; i < count; ++i) {
    long long at = first + i;
    // The second modulo brings a negative position into range.
    if (wrap) at = ((at % n) + n) % n;
    if (at < 0 || at >= n) continue;
    samples_[static_cast<std::size_t>(at)] += f(static_cast<float>(i) / kSampleRate);
  }
}

void Buffer::saturate(float drive) {
  // Levelling first makes the drive act alike however loud the mix is; dividing by tanh(drive)
  // then returns the peak to 1.
  normalize(1.0f);
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

void Buffer::normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by.
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& s : samples_) s *= k;
}

void Buffer::removeDc() {
  OnePole drift;
  for (float& s : samples_) s = drift.highPass(s, 25.0f);
}

// The cut tail is faded into the head, so sample 0 becomes the one that followed the last kept
// sample. An 8.5 s buffer with a 0.5 s seam leaves 8 s, as EffectBank::length() reports.
void Buffer::loopSeam(float seconds) {
  const std::size_t n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
  if (n == 0) return;
  const std::size_t body = samples_.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] = samples_[i] * w + samples_[body + i] * (1.0f - w);
  }
  samples_.resize(body);
}

std::vector<std::int16_t> Buffer::pcm() const {
  std::vector<std::int16_t> out(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::floor(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f + 0.5f));
  return out;
}

}  // namespace eng::synth
