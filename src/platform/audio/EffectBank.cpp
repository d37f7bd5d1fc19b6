// The recipes of the kit's effects, the effects a game adds, and the kept samples. Each recipe mixes
// a few layers into a mono buffer: a gun is a sharp crack, a filtered body, a low thump and a tail.
#include "platform/audio/EffectBank.h"

#include <algorithm>
#include <cmath>
#include <deque>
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

using Recipe = EffectBank::Recipe;

// The kit's own effects; a game's are added to them. A deque: the names and pointers handed out stay
// good as recipes are added.
std::deque<Recipe>& recipes() {
  namespace fx = effects;
  static std::deque<Recipe> table{
      {.name = std::string(fx::shotPistol), .seconds = 0.45f, .reach = {4.0f, 250.0f}, .peak = 0.9f, .make = pistol},
      {.name = std::string(fx::shotShotgun), .seconds = 0.8f, .reach = {4.0f, 300.0f}, .peak = 0.95f, .make = shotgun},
      {.name = std::string(fx::shotRifle), .seconds = 0.6f, .reach = {4.0f, 300.0f}, .peak = 0.92f, .make = rifle},
      {.name = std::string(fx::shotSmg), .seconds = 0.3f, .reach = {4.0f, 250.0f}, .peak = 0.85f, .make = smg},
      {.name = std::string(fx::shotSniper), .seconds = 1.2f, .reach = {5.0f, 400.0f}, .peak = 0.95f, .make = sniper},
      {.name = std::string(fx::shotMinigun), .seconds = 0.14f, .reach = {4.0f, 300.0f}, .peak = 0.75f, .make = minigun},
      {.name = std::string(fx::shotCrossbow), .seconds = 0.5f, .reach = {2.0f, 60.0f}, .peak = 0.8f, .make = crossbow},
      {.name = std::string(fx::shotRocket), .seconds = 1.35f, .reach = {4.0f, 300.0f}, .peak = 0.9f, .make = rocket},
      {.name = std::string(fx::knifeSwing), .seconds = 0.3f, .reach = {1.5f, 20.0f}, .peak = 0.7f, .make = knife},
      {.name = std::string(fx::grenadeThrow), .seconds = 0.45f, .reach = {1.5f, 20.0f}, .peak = 0.6f, .make = grenadeThrow},
      {.name = std::string(fx::explosion), .seconds = 2.0f, .reach = {12.0f, 500.0f}, .peak = 0.97f, .make = explosion},
      {.name = std::string(fx::reload), .seconds = 0.9f, .reach = {1.5f, 25.0f}, .peak = 0.6f, .make = reload},
      {.name = std::string(fx::emptyClick), .seconds = 0.08f, .reach = {1.5f, 15.0f}, .peak = 0.6f, .make = emptyClick},
      {.name = std::string(fx::footstep), .seconds = 0.2f, .reach = {1.5f, 25.0f}, .peak = 0.35f, .make = footstep},
      {.name = std::string(fx::hit), .seconds = 0.2f, .reach = {25.0f, 400.0f}, .peak = 0.8f, .make = hit},
      {.name = std::string(fx::coin), .seconds = 0.65f, .reach = {2.0f, 50.0f}, .peak = 0.55f, .make = coin},
      {.name = std::string(fx::uiClick), .seconds = 0.06f, .reach = {2.0f, 50.0f}, .peak = 0.45f, .make = uiClick},
  };
  return table;
}

// Every name, in the order the recipes came.
std::vector<std::string_view>& allNames() {
  static std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Recipe& r : recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

const Recipe* recipeOf(std::string_view name) {
  for (const Recipe& r : recipes())
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& EffectBank::names() { return allNames(); }

bool EffectBank::add(Recipe recipe) {
  if (recipe.name.empty() || !(recipe.seconds > recipe.seam) || recipe.seam < 0.0f || !recipe.make) {
    Debug::LogError("EffectBank: the effect '" + recipe.name + "' needs a name, a length beyond its seam and a maker");
    return false;
  }
  if (recipeOf(recipe.name)) {
    Debug::LogError("EffectBank: an effect named '" + recipe.name + "' is there already; the new one is not added");
    return false;
  }
  allNames();  // gathered before the new recipe, which it then gains once
  recipes().push_back(std::move(recipe));
  allNames().push_back(recipes().back().name);
  return true;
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
  static const std::vector<std::int16_t> none;
  auto it = kept.find(name);
  // An unknown name is not kept: the game may add it later.
  if (it == kept.end() && !has(name)) return none;
  if (it == kept.end()) it = kept.emplace(std::string(name), synthesize(name)).first;
  return it->second;
}

}  // namespace eng
