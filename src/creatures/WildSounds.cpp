// The recipes of the wild: voices are oscillators under formant filters, roughened by noise;
// ambience is wind with birds or crickets over it, and loops without a seam.
#include "creatures/WildSounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/EffectBank.h"
#include "platform/audio/EffectSynth.h"

namespace wild {

namespace {

using eng::synth::Buffer;
using eng::synth::Noise;
using eng::synth::OnePole;
using eng::synth::Oscillator;
using eng::synth::Resonator;
using eng::synth::attackDecay;
using eng::synth::decay;
using eng::synth::glide;
using eng::synth::window;

// A voice: a buzzing throat of a pitch contour, shaped by two mouth resonances, roughened.
struct VoiceShape {
  float seconds;
  float startHz, peakHz, endHz;  // pitch contour: up to the peak at a third, then down
  float formantA, formantB;
  float roughness;   // amplitude flutter from noise
  float breath;      // breath noise level
  float attack, release;
};

void voice(Buffer& b, Noise& n, float at, const VoiceShape& v) {
  Oscillator throat, flutter;
  Resonator mouthA, mouthB, breathBand;
  OnePole rough;
  b.add(at, v.seconds, [&, v](float t) {
    const float turn = v.seconds * 0.33f;
    const float hz = t < turn ? glide(t, turn, v.startHz, v.peakHz) : glide(t - turn, v.seconds - turn, v.peakHz, v.endHz);
    const float grit = 1.0f + v.roughness * rough.lowPass(n.next(), 60.0f) * 6.0f;
    const float source = throat.buzz(hz * (1.0f + 0.01f * flutter.sine(7.0f))) * grit;
    const float shaped = mouthA.bandPass(source, v.formantA, 4.0f) + 0.6f * mouthB.bandPass(source, v.formantB, 5.0f);
    const float air = breathBand.bandPass(n.next(), v.formantB, 1.5f) * v.breath;
    const float env = window(t, 0.0f, v.seconds, 1.0f) * std::min(1.0f, t / v.attack) *
                      std::min(1.0f, (v.seconds - t) / v.release);
    return (shaped + air) * env;
  });
}

void roar(Buffer& b, Noise& n) {
  voice(b, n, 0.0f, {1.9f, 70.0f, 125.0f, 55.0f, 420.0f, 1100.0f, 0.35f, 0.5f, 0.18f, 0.7f});
  voice(b, n, 0.0f, {1.9f, 36.0f, 62.0f, 28.0f, 250.0f, 700.0f, 0.45f, 0.3f, 0.2f, 0.8f});
  b.saturate(1.6f);
}

void bite(Buffer& b, Noise& n) {
  voice(b, n, 0.0f, {0.3f, 90.0f, 110.0f, 70.0f, 500.0f, 1200.0f, 0.4f, 0.4f, 0.04f, 0.1f});
  Oscillator snap;
  OnePole crunch;
  b.add(0.22f, 0.25f, [&](float t) {
    return snap.sine(glide(t, 0.05f, 160.0f, 60.0f)) * attackDecay(t, 0.001f, 0.03f) * 1.2f +
           crunch.highPass(n.next(), 1200.0f) * attackDecay(t, 0.001f, 0.04f) * 0.9f;
  });
  b.saturate(2.0f);
}

// A bleating call that rises, wavers and falls: frequency modulation gives it its nasal edge.
void bleat(Buffer& b, Noise& n) {
  Oscillator carrier, modulator, vibrato;
  Resonator nasal;
  b.add(0.0f, 0.9f, [&](float t) {
    const float hz = t < 0.3f ? glide(t, 0.3f, 620.0f, 1050.0f) : glide(t - 0.3f, 0.6f, 1050.0f, 700.0f);
    const float f = hz * (1.0f + 0.03f * vibrato.sine(9.0f));
    const float tone = carrier.sine(f, 0.12f * modulator.sine(f));
    const float env = window(t, 0.0f, 0.9f, 0.05f) * (0.6f + 0.4f * decay(t, 0.4f));
    return (tone + 0.08f * nasal.bandPass(n.next(), 2400.0f, 3.0f)) * env;
  });
}

// Wind: noise through a band that drifts slowly; the drift makes whole cycles over the loop.
void wind(Buffer& b, Noise& n, float level) {
  Resonator band;
  OnePole body;
  const float length = b.seconds();
  float gust = 0.0f, hz = 0.0f;
  int hold = 0;
  b.add(0.0f, length, [&, length, level](float t) {
    if (hold-- <= 0) {  // the drift is slow: worked out every 32 samples
      hold = 31;
      const float x = 2.0f * eng::synth::kPi * t / length;
      gust = 0.6f + 0.25f * std::sin(x * 2.0f) + 0.15f * std::sin(x * 5.0f + 1.0f);
      hz = 350.0f + 250.0f * std::sin(x * 3.0f + 0.5f) + 120.0f * std::sin(x * 7.0f);
    }
    const float white = n.next();
    return (band.bandPass(white, hz, 1.5f) * 0.8f + body.lowPass(white, 200.0f) * 1.5f) * gust * level;
  });
}

// A chirping bird: a few fast falling whistles.
void chirp(Buffer& b, Noise& n, float at) {
  const float top = n.between(3000.0f, 5200.0f);
  const int notes = 2 + n.below(4);
  const float gap = n.between(0.07f, 0.14f);
  const float length = gap * 0.7f;
  for (int i = 0; i < notes; ++i) {
    Oscillator whistle, trill;
    b.add(at + gap * static_cast<float>(i), length, [&, top, length](float t) {
      const float hz = glide(t, length, top, top * 0.65f) * (1.0f + 0.04f * trill.sine(60.0f));
      return whistle.sine(hz) * window(t, 0.0f, length, length * 0.3f) * 0.35f;
    }, true);
  }
}

void dayAir(Buffer& b, Noise& n) {
  wind(b, n, 0.5f);
  for (int i = 0; i < 14; ++i) chirp(b, n, n.between(0.0f, b.seconds()));
}

void nightAir(Buffer& b, Noise& n) {
  wind(b, n, 0.45f);
  // Crickets: rapid pulses of a high tone, in a few groups.
  for (int group = 0; group < 10; ++group) {
    const float at = n.between(0.0f, b.seconds());
    const float hz = n.between(4200.0f, 4800.0f);
    Oscillator tone, pulse;
    b.add(at, 0.5f, [&, hz](float t) {
      const float gate = pulse.sine(32.0f) > 0.3f ? 1.0f : 0.0f;
      return tone.sine(hz) * gate * window(t, 0.0f, 0.5f, 0.1f) * 0.08f;
    }, true);
  }
}

// Hoo, hoo-hoo, hooo: soft low whistles that bend down.
void owl(Buffer& b, Noise& n) {
  const std::pair<float, float> hoots[] = {{0.0f, 0.45f}, {0.75f, 0.2f}, {1.0f, 0.2f}, {1.3f, 0.7f}};
  for (const auto& hoot : hoots) {
    const float at = hoot.first, length = hoot.second;
    Oscillator tone, second;
    OnePole air;
    b.add(at, length, [&, length](float t) {
      const float hz = glide(t, length, 400.0f, 350.0f);
      const float body = tone.sine(hz) + 0.15f * second.sine(hz * 2.0f) + 0.2f * air.lowPass(n.next(), 800.0f);
      return body * window(t, 0.0f, length, length * 0.35f);
    });
  }
}

// A long howl that climbs, holds with a waver and sinks away.
void wolf(Buffer& b, Noise& n) {
  Oscillator tone, second, third, vibrato;
  OnePole air;
  b.add(0.0f, 3.6f, [&](float t) {
    float hz = t < 0.8f ? glide(t, 0.8f, 320.0f, 620.0f) : glide(t - 2.4f, 1.2f, 620.0f, 420.0f);
    if (t >= 0.8f && t < 2.4f) hz = 620.0f;
    hz *= 1.0f + 0.012f * vibrato.sine(5.0f) * std::min(1.0f, t / 1.0f);
    const float body = tone.sine(hz) + 0.3f * second.sine(hz * 2.0f) + 0.1f * third.sine(hz * 3.0f) +
                       0.15f * air.lowPass(n.next(), 1500.0f);
    return body * window(t, 0.0f, 3.6f, 0.5f);
  });
}

}  // namespace

void addWildSounds() {
  static bool added = false;
  if (added) return;
  added = true;
  using Recipe = eng::EffectBank::Recipe;
  const Recipe recipes[] = {
      {.name = std::string(dinoRoar), .seconds = 1.9f, .reach = {12.0f, 250.0f}, .peak = 0.95f, .make = roar},
      {.name = std::string(dinoBite), .seconds = 0.5f, .reach = {4.0f, 60.0f}, .peak = 0.9f, .make = bite},
      {.name = std::string(deerCall), .seconds = 0.9f, .reach = {6.0f, 150.0f}, .peak = 0.6f, .make = bleat},
      {.name = std::string(ambientDay), .seconds = 8.5f, .reach = {2.0f, 1000.0f}, .peak = 0.3f, .seam = 0.5f,
       .make = dayAir},
      {.name = std::string(ambientNight), .seconds = 8.5f, .reach = {2.0f, 1000.0f}, .peak = 0.28f, .seam = 0.5f,
       .make = nightAir},
      {.name = std::string(nightOwl), .seconds = 2.0f, .reach = {10.0f, 400.0f}, .peak = 0.45f, .make = owl},
      {.name = std::string(nightWolf), .seconds = 3.6f, .reach = {15.0f, 600.0f}, .peak = 0.5f, .make = wolf},
  };
  for (const Recipe& recipe : recipes) eng::EffectBank::add(recipe);
}

eng::AudioClipRef clip(std::string_view name) {
  addWildSounds();
  return eng::EffectBank::clip(name);
}

}  // namespace wild
