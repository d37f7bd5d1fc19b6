// The recipes of the effects and the kept samples. Each recipe mixes a few layers into a mono
// buffer: a gun is a sharp crack, a filtered body, a low thump and a tail; voices are oscillators
// under formant filters; ambience loops without a seam.
#include "platform/audio/EffectBank.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/audio/EffectSynth.h"
#include "platform/log.h"

namespace eng {

namespace {

using synth::Buffer;
using synth::Noise;
using synth::OnePole;
using synth::Oscillator;
using synth::Resonator;
using synth::attackDecay;
using synth::decay;
using synth::glide;
using synth::window;

// What makes one gun's shot its own.
struct GunShape {
  float seconds;
  float crackHz;     // high-pass corner of the first crack
  float crackTime;   // its decay
  float bodyHz;      // low-pass corner of the body at the start; it falls to a quarter
  float bodyTime;
  float thumpHz;     // the low thump's start pitch; it falls to a third
  float thumpTime;
  float tailTime;    // the echo of the shot
  float tailLevel;
  float drive;
};

void gunShot(Buffer& b, Noise& n, const GunShape& g) {
  OnePole crackFilter, bodyFilter;
  Resonator tailFilter;
  Oscillator thump;
  b.add(0.0f, g.seconds, [&](float t) {
    const float white = n.next();
    const float crack = crackFilter.highPass(white, g.crackHz) * decay(t, g.crackTime) * 1.4f;
    const float body = bodyFilter.lowPass(white, glide(t, g.bodyTime * 3.0f, g.bodyHz, g.bodyHz * 0.25f)) *
                       attackDecay(t, 0.002f, g.bodyTime) * 2.2f;
    const float low = thump.sine(glide(t, g.thumpTime * 2.0f, g.thumpHz, g.thumpHz / 3.0f)) *
                      attackDecay(t, 0.001f, g.thumpTime) * 0.9f;
    const float tail = tailFilter.lowPass(white, 600.0f, 0.7f) * attackDecay(t, 0.02f, g.tailTime) * g.tailLevel;
    return crack + body + low + tail;
  });
  b.saturate(g.drive);
}

// A short metallic click: a noise burst rung through two resonances.
void click(Buffer& b, Noise& n, float at, float level, float hzA, float hzB, float length) {
  Resonator ringA, ringB;
  OnePole dc;
  b.add(at, length, [&, level, hzA, hzB, length](float t) {
    const float burst = n.next() * decay(t, 0.0015f);
    const float ring = ringA.bandPass(burst, hzA, 12.0f) + 0.7f * ringB.bandPass(burst, hzB, 9.0f);
    return dc.highPass(ring * decay(t, length * 0.25f), 200.0f) * level;
  });
}

// A rushing of air through a band that moves from lowHz to highHz and back to endHz.
void whoosh(Buffer& b, Noise& n, float at, float length, float lowHz, float highHz, float endHz, float level) {
  Resonator band;
  b.add(at, length, [&, length, lowHz, highHz, endHz, level](float t) {
    const float half = length * 0.45f;
    const float hz = t < half ? glide(t, half, lowHz, highHz) : glide(t - half, length - half, highHz, endHz);
    return band.bandPass(n.next(), hz, 2.5f) * window(t, 0.0f, length, length * 0.45f) * level;
  });
}

void pistol(Buffer& b, Noise& n) { gunShot(b, n, {0.45f, 2500.0f, 0.006f, 3200.0f, 0.035f, 170.0f, 0.04f, 0.18f, 0.35f, 2.0f}); }
void shotgun(Buffer& b, Noise& n) { gunShot(b, n, {0.8f, 1800.0f, 0.01f, 2200.0f, 0.09f, 110.0f, 0.09f, 0.35f, 0.55f, 2.8f}); }
void rifle(Buffer& b, Noise& n) { gunShot(b, n, {0.6f, 3500.0f, 0.005f, 4200.0f, 0.05f, 140.0f, 0.05f, 0.28f, 0.45f, 2.4f}); }
void smg(Buffer& b, Noise& n) { gunShot(b, n, {0.3f, 3000.0f, 0.004f, 3600.0f, 0.025f, 190.0f, 0.03f, 0.1f, 0.3f, 2.0f}); }
void sniper(Buffer& b, Noise& n) { gunShot(b, n, {1.2f, 4000.0f, 0.006f, 3800.0f, 0.07f, 100.0f, 0.08f, 0.55f, 0.6f, 2.6f}); }
void minigun(Buffer& b, Noise& n) { gunShot(b, n, {0.14f, 2800.0f, 0.003f, 3000.0f, 0.018f, 160.0f, 0.02f, 0.04f, 0.2f, 2.2f}); }

// A plucked string (a delay line that softens as it rings) and the bolt's hiss away.
void crossbow(Buffer& b, Noise& n) {
  const int period = synth::kSampleRate / 95;
  std::vector<float> line(static_cast<std::size_t>(period));
  for (float& s : line) s = n.next();
  std::size_t at = 0;
  float last = 0.0f;
  b.add(0.0f, 0.5f, [&](float t) {
    const float current = line[at];
    const float next = 0.5f * (current + last) * 0.996f;
    last = current;
    line[at] = next;
    at = (at + 1) % line.size();
    return current * decay(t, 0.18f) * 1.4f;
  });
  click(b, n, 0.0f, 1.2f, 2100.0f, 900.0f, 0.05f);
  whoosh(b, n, 0.01f, 0.22f, 3500.0f, 2200.0f, 700.0f, 0.5f);
}

// The motor's ignition pop, a hissing roar that thins as the rocket leaves, and a low rumble.
void rocket(Buffer& b, Noise& n) {
  click(b, n, 0.0f, 1.0f, 600.0f, 1400.0f, 0.08f);
  Resonator band;
  OnePole rumble;
  Oscillator wobble;
  b.add(0.02f, 1.3f, [&](float t) {
    const float white = n.next();
    const float hiss = band.bandPass(white, glide(t, 1.2f, 900.0f, 2600.0f), 1.2f) * attackDecay(t, 0.05f, 0.45f);
    const float low = rumble.lowPass(white, 180.0f) * attackDecay(t, 0.03f, 0.35f) * 4.0f *
                      (0.8f + 0.2f * wobble.sine(13.0f));
    return hiss * 1.3f + low;
  });
  b.saturate(1.8f);
}

void knife(Buffer& b, Noise& n) { whoosh(b, n, 0.0f, 0.28f, 500.0f, 2600.0f, 900.0f, 1.0f); }

void grenadeThrow(Buffer& b, Noise& n) {
  click(b, n, 0.0f, 0.8f, 3200.0f, 1500.0f, 0.04f);  // the pin
  whoosh(b, n, 0.12f, 0.3f, 400.0f, 1400.0f, 500.0f, 0.8f);
}

// A deep boom, a roar of debris that darkens as it dies, and crackles of falling bits.
void explosion(Buffer& b, Noise& n) {
  Oscillator boom;
  OnePole body, body2;
  b.add(0.0f, 2.0f, [&](float t) {
    const float white = n.next();
    const float low = boom.sine(glide(t, 0.5f, 70.0f, 24.0f)) * attackDecay(t, 0.004f, 0.35f) * 1.3f;
    const float cutoff = glide(t, 1.4f, 2200.0f, 120.0f);
    const float roar = body2.lowPass(body.lowPass(white, cutoff), cutoff) * attackDecay(t, 0.006f, 0.55f) * 4.0f;
    return low + roar;
  });
  for (int i = 0; i < 40; ++i) {
    const float at = 0.05f + std::pow(n.between(0.0f, 1.0f), 2.0f) * 1.4f;
    click(b, n, at, n.between(0.05f, 0.25f), n.between(800.0f, 3000.0f), n.between(300.0f, 1200.0f), 0.03f);
  }
  b.saturate(2.5f);
}

// Magazine out, magazine in (heavier), then the slide racked back and forward.
void reload(Buffer& b, Noise& n) {
  click(b, n, 0.02f, 0.7f, 2600.0f, 1100.0f, 0.06f);
  whoosh(b, n, 0.1f, 0.2f, 600.0f, 1500.0f, 800.0f, 0.12f);
  click(b, n, 0.42f, 1.0f, 1800.0f, 700.0f, 0.09f);
  click(b, n, 0.70f, 0.8f, 3400.0f, 1600.0f, 0.05f);
  click(b, n, 0.80f, 1.0f, 2900.0f, 1300.0f, 0.07f);
}

void emptyClick(Buffer& b, Noise& n) { click(b, n, 0.0f, 1.0f, 3800.0f, 2100.0f, 0.06f); }

// A soft thud of a foot on earth, with the crunch of leaves and grass.
void footstep(Buffer& b, Noise& n) {
  OnePole thud, crunchLow;
  OnePole crunchHigh;
  b.add(0.0f, 0.2f, [&](float t) {
    const float white = n.next();
    const float low = thud.lowPass(white, 350.0f) * attackDecay(t, 0.006f, 0.04f) * 5.0f;
    const float grain = (n.next() > 0.6f ? 1.0f : 0.0f) * white;
    const float crunch = crunchLow.lowPass(crunchHigh.highPass(grain, 1800.0f), 5000.0f) * attackDecay(t, 0.01f, 0.05f);
    return low + crunch * 0.8f;
  });
}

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
void deerCall(Buffer& b, Noise& n) {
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

// A meaty thwack where a shot lands.
void hit(Buffer& b, Noise& n) {
  Oscillator thump;
  OnePole slap;
  b.add(0.0f, 0.2f, [&](float t) {
    return thump.sine(glide(t, 0.06f, 230.0f, 80.0f)) * attackDecay(t, 0.001f, 0.045f) +
           slap.lowPass(n.next(), 1600.0f) * attackDecay(t, 0.001f, 0.025f) * 3.0f;
  });
  click(b, n, 0.0f, 0.5f, 1300.0f, 600.0f, 0.05f);
  b.saturate(1.6f);
}

// Two bell notes, the second a fourth above: the sound of a payment.
void coin(Buffer& b, Noise&) {
  for (const auto& note : {std::pair{0.0f, 987.8f}, std::pair{0.08f, 1318.5f}}) {
    const float at = note.first, hz = note.second;
    Oscillator fundamental, partial, shimmer;
    b.add(at, 0.55f, [&, hz](float t) {
      return (fundamental.sine(hz) + 0.4f * partial.sine(hz * 2.76f) * decay(t, 0.08f) +
              0.2f * shimmer.sine(hz * 5.4f) * decay(t, 0.04f)) *
             attackDecay(t, 0.002f, 0.18f);
    });
  }
}

void uiClick(Buffer& b, Noise& n) {
  Oscillator tick;
  b.add(0.0f, 0.06f, [&](float t) { return tick.sine(1700.0f) * attackDecay(t, 0.001f, 0.012f); });
  click(b, n, 0.0f, 0.5f, 4200.0f, 2500.0f, 0.03f);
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
      const float x = 2.0f * synth::kPi * t / length;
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

void ambientDay(Buffer& b, Noise& n) {
  wind(b, n, 0.5f);
  for (int i = 0; i < 14; ++i) chirp(b, n, n.between(0.0f, b.seconds()));
}

void ambientNight(Buffer& b, Noise& n) {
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

struct Recipe {
  std::string_view name;
  float seconds;
  EffectBank::Reach reach;
  float peak;
  float seam;  // seconds of cross-fade at the loop point; 0 for a sound that does not loop
  void (*make)(Buffer&, Noise&);
};

const std::vector<Recipe>& recipes() {
  namespace fx = effects;
  static const std::vector<Recipe> table{
      {fx::shotPistol, 0.45f, {4.0f, 250.0f}, 0.9f, 0.0f, pistol},
      {fx::shotShotgun, 0.8f, {4.0f, 300.0f}, 0.95f, 0.0f, shotgun},
      {fx::shotRifle, 0.6f, {4.0f, 300.0f}, 0.92f, 0.0f, rifle},
      {fx::shotSmg, 0.3f, {4.0f, 250.0f}, 0.85f, 0.0f, smg},
      {fx::shotSniper, 1.2f, {5.0f, 400.0f}, 0.95f, 0.0f, sniper},
      {fx::shotMinigun, 0.14f, {4.0f, 300.0f}, 0.75f, 0.0f, minigun},
      {fx::shotCrossbow, 0.5f, {2.0f, 60.0f}, 0.8f, 0.0f, crossbow},
      {fx::shotRocket, 1.35f, {4.0f, 300.0f}, 0.9f, 0.0f, rocket},
      {fx::knifeSwing, 0.3f, {1.5f, 20.0f}, 0.7f, 0.0f, knife},
      {fx::grenadeThrow, 0.45f, {1.5f, 20.0f}, 0.6f, 0.0f, grenadeThrow},
      {fx::explosion, 2.0f, {12.0f, 500.0f}, 0.97f, 0.0f, explosion},
      {fx::reload, 0.9f, {1.5f, 25.0f}, 0.6f, 0.0f, reload},
      {fx::emptyClick, 0.08f, {1.5f, 15.0f}, 0.6f, 0.0f, emptyClick},
      {fx::footstep, 0.2f, {1.5f, 25.0f}, 0.35f, 0.0f, footstep},
      {fx::dinoRoar, 1.9f, {12.0f, 250.0f}, 0.95f, 0.0f, roar},
      {fx::dinoBite, 0.5f, {4.0f, 60.0f}, 0.9f, 0.0f, bite},
      {fx::deerCall, 0.9f, {6.0f, 150.0f}, 0.6f, 0.0f, deerCall},
      {fx::hit, 0.2f, {25.0f, 400.0f}, 0.8f, 0.0f, hit},
      {fx::coin, 0.65f, {2.0f, 50.0f}, 0.55f, 0.0f, coin},
      {fx::uiClick, 0.06f, {2.0f, 50.0f}, 0.45f, 0.0f, uiClick},
      {fx::ambientDay, 8.5f, {2.0f, 1000.0f}, 0.3f, 0.5f, ambientDay},
      {fx::ambientNight, 8.5f, {2.0f, 1000.0f}, 0.28f, 0.5f, ambientNight},
      {fx::nightOwl, 2.0f, {10.0f, 400.0f}, 0.45f, 0.0f, owl},
      {fx::nightWolf, 3.6f, {15.0f, 600.0f}, 0.5f, 0.0f, wolf},
  };
  return table;
}

const Recipe* recipeOf(std::string_view name) {
  for (const Recipe& r : recipes())
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& EffectBank::names() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> out;
    for (const Recipe& r : recipes()) out.push_back(r.name);
    return out;
  }();
  return all;
}

bool EffectBank::has(std::string_view name) { return recipeOf(name) != nullptr; }

float EffectBank::length(std::string_view name) {
  const Recipe* r = recipeOf(name);
  return r ? r->seconds - r->seam : 0.0f;
}

EffectBank::Reach EffectBank::reach(std::string_view name) {
  const Recipe* r = recipeOf(name);
  return r ? r->reach : Reach{};
}

AudioClipRef EffectBank::clip(std::string_view name) {
  if (!has(name)) {
    Debug::LogError("EffectBank: no effect named '" + std::string(name) + "'");
    return nullptr;
  }
  return makeClip(std::string(name), length(name));
}

std::vector<std::int16_t> EffectBank::synthesize(std::string_view name) {
  const Recipe* r = recipeOf(name);
  if (!r) return {};
  Buffer buffer(r->seconds);
  Noise noise(synth::seedOf(name));
  r->make(buffer, noise);
  buffer.removeDc();
  buffer.normalize(r->peak);
  if (r->seam > 0.0f) buffer.loopSeam(r->seam);
  return buffer.pcm();
}

// Made once per run of the process: the samples depend on nothing but the name.
const std::vector<std::int16_t>& EffectBank::samples(std::string_view name) {
  static std::map<std::string, std::vector<std::int16_t>, std::less<>> kept;
  auto it = kept.find(name);
  if (it == kept.end()) it = kept.emplace(std::string(name), synthesize(name)).first;
  return it->second;
}

}  // namespace eng
