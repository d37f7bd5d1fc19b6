// Number and flag texts as labels and the store show them, and the seeded random ranges.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/format.h"

using namespace eng;

// Checks number texts against fixed tables and random ranges by drawing many values. The range
// tests each own a seeded RandomSource, so their draws repeat from run to run. The last test uses
// the static Random::Range instead, whose sequence starts over when an Engine is built with the
// same seed.
TEST(NumberTextTest, FloatsPrintInTheirShortestFormWithoutTrailingZeros) {
  struct Row {
    const char* name;
    float value;
    const char* text;
  };
  // Seven significant digits are the limit for plain notation: 1234567 fits, while 12345678 is
  // rounded to 1.234568 and gets an exponent.
  const Row rows[] = {
      {"loading progress 0.9 as a percentage", 0.9f * 100.0f, "90"},
      {"a half", 0.5f, "0.5"},
      {"seven digits", 1234567.0f, "1234567"},
      {"negative whole", -3.0f, "-3"},
      {"zero", 0.0f, "0"},
      {"negative zero", -0.0f, "0"},
      {"a tenth", 0.1f, "0.1"},
      {"hit points", 5.1f, "5.1"},
      {"a third", 1.0f / 3.0f, "0.3333333"},
      {"timer seconds", 499.98f, "499.98"},
      {"ninety thousand", 90000.0f, "90000"},
      {"past seven digits", 12345678.0f, "1.234568e+07"},
  };
  for (const Row& r : rows) EXPECT_EQ(toText(r.value), r.text) << r.name;
}

TEST(NumberTextTest, IntsBoolsAndPaddedTimerFields) {
  EXPECT_EQ(toText(-3), "-3");
  EXPECT_EQ(toText(2000), "2000");
  EXPECT_EQ(toText(INT_MIN), "-2147483648");
  EXPECT_EQ(toText(true), "True");
  EXPECT_EQ(toText(false), "False");
  struct Row {
    int value;
    const char* text;
  };
  // The sign stands outside the two padded digits, so -5 becomes "-05", and 123 keeps its third
  // digit.
  for (Row r : {Row{0, "00"}, Row{7, "07"}, Row{10, "10"}, Row{59, "59"}, Row{123, "123"}, Row{-5, "-05"}, Row{-12, "-12"}})
    EXPECT_EQ(pad2(r.value), r.text) << r.value;
}

TEST(RandomTest, AWholeNumberRangeExcludesItsMaximum) {
  RandomSource random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.range(200, 203);
    ASSERT_GE(v, 200);
    ASSERT_LT(v, 203);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{200, 201, 202}));
  EXPECT_EQ(random.range(5, 5), 5) << "an empty range yields its minimum";
  EXPECT_EQ(random.range(5, 4), 5);
  // The width of this range, 4294967295, does not fit an int, so a plain signed subtraction would
  // overflow.
  int wide = random.range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, AFloatRangeIncludesBothEnds) {
  RandomSource random(7);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    float v = random.range(75.0f, 349.0f);
    ASSERT_GE(v, 75.0f);
    ASSERT_LE(v, 349.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // An even spread over 274 units puts about 7 of the 20000 draws within 0.1 of each end.
  EXPECT_LT(low, 75.1f);
  EXPECT_GT(high, 348.9f);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, TheSameSeedRepeatsTheSameRun) {
  EngineOptions options;
  options.seed = 99;
  Engine a(options);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  // The first engine is still alive here; building another must restart the shared sequence all
  // the same.
  Engine b(options);
  std::vector<int> second;
  for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1000));
  EXPECT_EQ(first, second);
}
