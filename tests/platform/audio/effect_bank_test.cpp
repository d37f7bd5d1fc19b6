// The effect bank: every effect exists, is made the same way every time, sounds for as long as its
// clip says, and is loud enough to hear without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/audio/EffectBank.h"
#include "platform/audio/EffectSynth.h"
#include "platform/engine.h"
#include "platform/log.h"

using namespace eng;

namespace {

// Measures the 16 bit samples of EffectBank's effects with numbers that stand in for hearing. The
// helpers judge loudness, how early a sound's energy comes and how much of it lies low, and the
// tests hold these against bounds for each effect. Loudness is divided by 32768, which makes full
// scale 1. Empty input gives 0 from each helper, never a division by zero.
double rms(const std::vector<std::int16_t>& pcm) {
  double sum = 0.0;
  for (std::int16_t s : pcm) sum += static_cast<double>(s) * s;
  return pcm.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(pcm.size())) / 32768.0;
}

int peak(const std::vector<std::int16_t>& pcm) {
  int loudest = 0;
  // Widened to int because -32768 has no positive counterpart in 16 bits; here it counts as 32768.
  for (std::int16_t s : pcm) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

// Share of the energy in the first `seconds` of a sound.
double energyShareBefore(const std::vector<std::int16_t>& pcm, float seconds) {
  // Seconds become a sample index, capped at the length: a sound shorter than the head has all its
  // energy in it and scores 1 unless it is silent.
  const std::size_t cut = std::min(pcm.size(), static_cast<std::size_t>(seconds * EffectBank::kSampleRate));
  double head = 0.0, all = 0.0;
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    // Kept as double, since two squares of -32768 already add up to 2^31, more than a 32 bit int
    // holds.
    const double e = static_cast<double>(pcm[i]) * pcm[i];
    all += e;
    if (i < cut) head += e;
  }
  return all > 0.0 ? head / all : 0.0;
}

// Share of a sound's energy below about 400 Hz.
double lowShare(const std::vector<std::int16_t>& pcm) {
  // The filter carries state from one sample to the next, so each sound needs a fresh one and its
  // samples in order.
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

}  // namespace

TEST(EffectBankTest, EveryEffectIsAudibleUnclippedAndAsLongAsItsClip) {
  std::set<std::string_view> seen;
  for (std::string_view name : EffectBank::names()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(seen.insert(name).second) << "names are unique";
    const std::vector<std::int16_t>& pcm = EffectBank::samples(name);
    ASSERT_FALSE(pcm.empty());
    EXPECT_NEAR(static_cast<double>(pcm.size()) / EffectBank::kSampleRate, EffectBank::length(name), 0.001);
    EXPECT_GT(rms(pcm), 0.01) << "loud enough to hear";
    // 32767 is the highest 16 bit value, so a sample that reaches it counts as clipped.
    EXPECT_LT(peak(pcm), 32767) << "no clipped sample";
    const EffectBank::Reach reach = EffectBank::reach(name);
    EXPECT_GT(reach.farDistance, reach.nearDistance);
  }
  // Guards against a short or empty name list, with which the loop above would pass while testing
  // little.
  EXPECT_GE(seen.size(), 24u);
}

TEST(EffectBankTest, TheSamplesAreTheSameEveryTimeAndDifferBetweenEffects) {
  const std::vector<std::int16_t> pistol = EffectBank::synthesize(effects::shotPistol);
  // Equal sample by sample, so any noise in the synthesis must come out the same on each run.
  EXPECT_EQ(pistol, EffectBank::synthesize(effects::shotPistol));
  EXPECT_EQ(pistol, EffectBank::samples(effects::shotPistol)) << "the kept copy is the same sound";
  EXPECT_NE(EffectBank::synthesize(effects::shotRifle), EffectBank::synthesize(effects::shotSmg));
}

TEST(EffectBankTest, ShotsAndHitsAreSharpWhileVoicesAndAmbienceLast) {
  struct Row {
    std::string_view name;
    float headSeconds;
    double minShare;  // at least this share of the energy comes in the head
    double maxShare;
  };
  // Sharp sounds get a high lower bound: a pistol shot needs 80 % of its energy in the first 0.1
  // s. Lasting ones get a low upper bound, such as 45 % for the roar's first 0.5 s. The ambience
  // also needs 10 % in its first 2 s, so it cannot begin with a long silence.
  const Row rows[] = {
      {effects::shotPistol, 0.1f, 0.8, 1.0},  {effects::shotShotgun, 0.2f, 0.8, 1.0},
      {effects::shotRifle, 0.12f, 0.8, 1.0},  {effects::explosion, 0.6f, 0.7, 1.0},
      {effects::hit, 0.08f, 0.8, 1.0},        {effects::emptyClick, 0.03f, 0.8, 1.0},
      {effects::dinoRoar, 0.5f, 0.0, 0.45},   {effects::nightWolf, 1.0f, 0.0, 0.35},
      {effects::ambientDay, 2.0f, 0.1, 0.45}, {effects::ambientNight, 2.0f, 0.1, 0.45},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const double share = energyShareBefore(EffectBank::samples(row.name), row.headSeconds);
    EXPECT_GE(share, row.minShare);
    EXPECT_LE(share, row.maxShare);
  }
}

TEST(EffectBankTest, TheRoarAndTheBoomSitLowAndTheCoinAndTheCallHigh) {
  EXPECT_GT(lowShare(EffectBank::samples(effects::dinoRoar)), 0.6);
  EXPECT_GT(lowShare(EffectBank::samples(effects::explosion)), 0.4);
  EXPECT_LT(lowShare(EffectBank::samples(effects::coin)), 0.1);
  EXPECT_LT(lowShare(EffectBank::samples(effects::deerCall)), 0.3);
  EXPECT_LT(lowShare(EffectBank::samples(effects::uiClick)), 0.1);
}

TEST(EffectBankTest, AnUnknownNameIsAnErrorLineAndNoClip) {
  Engine engine;
  // Drops whatever was logged before, so the lines checked below come from the lookups.
  Debug::clear();
  EXPECT_FALSE(EffectBank::has("no_such_effect"));
  EXPECT_EQ(EffectBank::clip("no_such_effect"), nullptr);
  EXPECT_TRUE(EffectBank::samples("no_such_effect").empty());
  EXPECT_FLOAT_EQ(EffectBank::length("no_such_effect"), 0.0f);
  // Must be an ASSERT: back() on an empty vector is undefined, and EXPECT would go on to call it.
  ASSERT_FALSE(Debug::lines().empty());
  EXPECT_EQ(Debug::lines().back().level, LogLevel::Error);
  const AudioClipRef roar = EffectBank::clip(effects::dinoRoar);
  ASSERT_NE(roar, nullptr);
  EXPECT_EQ(roar->name, "dino_roar");
  EXPECT_FLOAT_EQ(roar->length, EffectBank::length(effects::dinoRoar));
}
