// The wild's sounds: added to the effect bank once, audible, and shaped as their animals are.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "creatures/WildSounds.h"
#include "platform/audio/EffectBank.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/sound_measures.h"

using namespace soundtest;

namespace {

// Whether an error line names the effect bank.
bool bankComplained() {
  // Reads every line logged so far, so a test calls Debug::clear first or it would count older
  // errors. Warnings and other levels are ignored.
  for (const auto& line : eng::Debug::lines())
    if (line.level == eng::LogLevel::Error && line.text.find("EffectBank") != std::string::npos) return true;
  return false;
}

// Must list exactly the sounds addWildSounds adds: the first test compares the bank's growth with
// this array's size, here seven.
constexpr std::string_view kWild[] = {wild::dinoRoar,   wild::dinoBite, wild::deerCall, wild::ambientDay,
                                      wild::ambientNight, wild::nightOwl, wild::nightWolf};

TEST(WildSounds, AddedOnceTheyAreInTheEffectBankAudibleAndUnclipped) {
  eng::Engine engine;
  eng::Debug::clear();
  // Counted before the adding, so the sum below holds only if no wild sound is in the bank yet.
  const std::size_t kitEffects = eng::EffectBank::names().size();
  wild::addWildSounds();
  wild::addWildSounds();
  EXPECT_FALSE(bankComplained()) << "a second add is no error";
  EXPECT_EQ(eng::EffectBank::names().size(), kitEffects + std::size(kWild));
  for (std::string_view name : kWild) {
    SCOPED_TRACE(std::string(name));
    ASSERT_TRUE(eng::EffectBank::has(name));
    const auto& pcm = eng::EffectBank::samples(name);
    ASSERT_FALSE(pcm.empty());
    // Sample count over sample rate gives seconds, which must match the stated length to within a
    // millisecond.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / eng::EffectBank::kSampleRate, eng::EffectBank::length(name), 0.001);
    EXPECT_GT(rms(pcm), 0.01) << "loud enough to hear";
    // 32767 is the largest signed 16-bit value, so a sample that reaches it counts as clipped.
    EXPECT_LT(peak(pcm), 32767) << "no clipped sample";
    EXPECT_GT(eng::EffectBank::reach(name).farDistance, eng::EffectBank::reach(name).nearDistance);
  }
}

TEST(WildSounds, AClipAskedForFirstAddsThemAll) {
  eng::Engine engine;
  eng::Debug::clear();
  const eng::AudioClipRef roar = wild::clip(wild::dinoRoar);
  ASSERT_NE(roar, nullptr);
  EXPECT_EQ(roar->name, "dino_roar");
  EXPECT_FLOAT_EQ(roar->length, eng::EffectBank::length(wild::dinoRoar));
  // Only the roar was asked for; finding the owl shows that one request adds the whole set.
  EXPECT_TRUE(eng::EffectBank::has(wild::nightOwl));
  EXPECT_FALSE(bankComplained());
}

TEST(WildSounds, VoicesAndAmbienceLastWhileTheRoarSitsLowAndTheCallHigh) {
  wild::addWildSounds();
  // Bounds on how much of a sound's energy falls in its first headSeconds. A low maxShare proves
  // that it goes on after the head; a minShare of 0 sets no lower bound.
  struct Row {
    std::string_view name;
    float headSeconds;
    double minShare;  // at least this share of the energy comes in the head
    double maxShare;
  };
  // The ambiences also need a tenth of their energy in the first two seconds, so they cannot open
  // in near silence.
  const Row rows[] = {
      {wild::dinoRoar, 0.5f, 0.0, 0.45},
      {wild::nightWolf, 1.0f, 0.0, 0.35},
      {wild::ambientDay, 2.0f, 0.1, 0.45},
      {wild::ambientNight, 2.0f, 0.1, 0.45},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    const double share = energyShareBefore(eng::EffectBank::samples(row.name), row.headSeconds);
    EXPECT_GE(share, row.minShare);
    EXPECT_LE(share, row.maxShare);
  }
  // The two limits leave a gap, above 0.6 against below 0.3, so roar and call cannot both pass
  // with a similar pitch balance.
  EXPECT_GT(lowShare(eng::EffectBank::samples(wild::dinoRoar)), 0.6);
  EXPECT_LT(lowShare(eng::EffectBank::samples(wild::deerCall)), 0.3);
}

}  // namespace
