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
#include "support/sound_measures.h"

using namespace eng;
using namespace soundtest;

namespace {

// Whether an error line names the effect bank.
bool bankComplained() {
  // Every line still in the log counts, so a caller has to clear the log before the step it asks
  // about.
  for (const auto& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error && line.text.find("EffectBank") != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(EffectBankTest, EveryEffectIsAudibleUnclippedAndAsLongAsItsClip) {
  std::set<std::string_view> seen;
  for (std::string_view name : EffectBank::names()) {
    SCOPED_TRACE(std::string(name));
    // insert() reports false for a name already in the set, which is how a duplicate shows.
    EXPECT_TRUE(seen.insert(name).second) << "names are unique";
    const std::vector<std::int16_t>& pcm = EffectBank::samples(name);
    // Stops here on an empty sound, since the level and peak checks below mean nothing without
    // samples.
    ASSERT_FALSE(pcm.empty());
    // Sample count over sample rate gives seconds; the clip's stated length may differ by a
    // millisecond at most.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / EffectBank::kSampleRate, EffectBank::length(name), 0.001);
    EXPECT_GT(rms(pcm), 0.01) << "loud enough to hear";
    // 32767 is the largest 16-bit sample, so the peak has to stay below it and not just reach it.
    EXPECT_LT(peak(pcm), 32767) << "no clipped sample";
    const EffectBank::Reach reach = EffectBank::reach(name);
    EXPECT_GT(reach.farDistance, reach.nearDistance);
  }
  // A lower bound and not an exact count, because the bank is shared by the whole process and
  // effects added elsewhere stay in it.
  EXPECT_GE(seen.size(), 17u) << "the kit's own effects";
}

TEST(EffectBankTest, TheSamplesAreTheSameEveryTimeAndDifferBetweenEffects) {
  const std::vector<std::int16_t> pistol = EffectBank::synthesize(effects::shotPistol);
  // Two separate syntheses must agree sample for sample, so any noise in a recipe has to start
  // from the same state each time.
  EXPECT_EQ(pistol, EffectBank::synthesize(effects::shotPistol));
  EXPECT_EQ(pistol, EffectBank::samples(effects::shotPistol)) << "the kept copy is the same sound";
  EXPECT_NE(EffectBank::synthesize(effects::shotRifle), EffectBank::synthesize(effects::shotSmg));
}

TEST(EffectBankTest, ShotsAndHitsAreSharp) {
  struct Row {
    std::string_view name;
    // Length of the head, counted from the start of the sound. For the pistol, at least 0.8 of the
    // energy must fall in the first 0.1 s; the explosion gets 0.6 s and needs only 0.7.
    float headSeconds;
    double minShare;  // at least this share of the energy comes in the head
    double maxShare;
  };
  const Row rows[] = {
      {effects::shotPistol, 0.1f, 0.8, 1.0},  {effects::shotShotgun, 0.2f, 0.8, 1.0},
      {effects::shotRifle, 0.12f, 0.8, 1.0},  {effects::explosion, 0.6f, 0.7, 1.0},
      {effects::hit, 0.08f, 0.8, 1.0},        {effects::emptyClick, 0.03f, 0.8, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const double share = energyShareBefore(EffectBank::samples(row.name), row.headSeconds);
    EXPECT_GE(share, row.minShare);
    EXPECT_LE(share, row.maxShare);
  }
}

TEST(EffectBankTest, TheBoomSitsLowAndTheCoinAndTheClickHigh) {
  // lowShare() is the part of the sound that lies in the low range. The limits are far apart, over
  // 0.4 against under 0.1, so small changes to a recipe do not upset the test.
  EXPECT_GT(lowShare(EffectBank::samples(effects::explosion)), 0.4);
  EXPECT_LT(lowShare(EffectBank::samples(effects::coin)), 0.1);
  EXPECT_LT(lowShare(EffectBank::samples(effects::uiClick)), 0.1);
}

TEST(EffectBankTest, AnUnknownNameIsAnErrorLineAndNoClip) {
  Engine engine;
  Debug::clear();
  // Each lookup has its own harmless answer for an unknown name: false, a null clip, no samples, a
  // length of zero. Callers can go on without a check for exceptions.
  EXPECT_FALSE(EffectBank::has("no_such_effect"));
  EXPECT_EQ(EffectBank::clip("no_such_effect"), nullptr);
  EXPECT_TRUE(EffectBank::samples("no_such_effect").empty());
  EXPECT_FLOAT_EQ(EffectBank::length("no_such_effect"), 0.0f);
  // Must hold before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(Debug::lines().empty());
  EXPECT_EQ(Debug::lines().back().level, LogLevel::Error);
  const AudioClipRef boom = EffectBank::clip(effects::explosion);
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->name, "explosion");
  EXPECT_FLOAT_EQ(boom->length, EffectBank::length(effects::explosion));
}

// A game's own effect, added at start-up: the bank then holds it like one of its own.
TEST(EffectBankTest, AnAddedEffectIsHeldMadeAndClippedLikeTheKitsOwn) {
  Engine engine;
  Debug::clear();
  const std::string name = "test_chime";
  EXPECT_TRUE(EffectBank::samples(name).empty()) << "not there before it is added";
  // Taken just before the addition, so the test does not depend on how many effects the bank
  // already holds.
  const std::size_t before = EffectBank::names().size();
  // The seam is taken off the playing length: 0.5 s made less 0.1 s of seam leaves 0.4 s.
  const bool added = EffectBank::add({.name = name,
                                      .seconds = 0.5f,
                                      .reach = {3.0f, 90.0f},
                                      .peak = 0.5f,
                                      .seam = 0.1f,
                                      .make = [](synth::Buffer& b, synth::Noise&) {
                                        synth::Oscillator tone;
                                        b.add(0.0f, 0.5f, [&](float) { return tone.sine(880.0f); });
                                      }});
  ASSERT_TRUE(added);
  EXPECT_EQ(EffectBank::names().size(), before + 1);
  // A new effect goes to the end of the list, so the order of the earlier names is kept.
  EXPECT_EQ(EffectBank::names().back(), name);
  EXPECT_TRUE(EffectBank::has(name));
  EXPECT_FLOAT_EQ(EffectBank::length(name), 0.4f) << "less the loop's seam";
  EXPECT_FLOAT_EQ(EffectBank::reach(name).farDistance, 90.0f);
  // Dividing by 32767 brings the 16-bit peak to the recipe's scale, where 0.5 is about 16384.
  EXPECT_NEAR(peak(EffectBank::samples(name)) / 32767.0, 0.5, 0.03) << "about its peak";
  ASSERT_NE(EffectBank::clip(name), nullptr);
  // The log was last cleared before the samples() call on the name not yet added, so that lookup
  // too must leave no error line from the bank.
  EXPECT_FALSE(bankComplained());

  struct Row {
    const char* what;
    EffectBank::Recipe recipe;
  };
  // Makes no sound but is a maker all the same, so a row that uses it is refused for its own flaw
  // and not for lacking one.
  const auto beep = [](synth::Buffer&, synth::Noise&) {};
  // Each row breaks one rule and keeps the others. The seam row takes 1.0 s off a 1.0 s sound,
  // which would leave nothing to play.
  const Row refused[] = {
      {"a name held already", {name, 1.0f, {}, 0.9f, 0.0f, beep}},
      {"a kit effect's name", {std::string(effects::coin), 1.0f, {}, 0.9f, 0.0f, beep}},
      {"no name", {"", 1.0f, {}, 0.9f, 0.0f, beep}},
      {"no length", {"test_silence", 0.0f, {}, 0.9f, 0.0f, beep}},
      {"a seam as long as the sound", {"test_seam", 1.0f, {}, 0.9f, 1.0f, beep}},
      {"no maker", {"test_nothing", 1.0f, {}, 0.9f, 0.0f, {}}},
  };
  for (const Row& row : refused) {
    SCOPED_TRACE(row.what);
    // Cleared for each row, or the first row's complaint would satisfy all the later ones.
    Debug::clear();
    EXPECT_FALSE(EffectBank::add(row.recipe));
    EXPECT_TRUE(bankComplained());
  }
  // Only the chime was added; a refused recipe leaves no entry behind.
  EXPECT_EQ(EffectBank::names().size(), before + 1);
  // The refused row with this name asked for 1.0 s, so a length still at 0.4 shows that it
  // replaced nothing.
  EXPECT_FLOAT_EQ(EffectBank::length(name), 0.4f) << "the first recipe stays";
}
