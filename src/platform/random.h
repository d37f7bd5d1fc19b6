// Seeded random numbers so runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 12345) : gen_(seed) {}
  void seed(std::uint32_t s) { gen_.seed(s); }
  // Whole number in [min, max): max excluded (min when the range is empty).
  int range(int min, int max);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  float value();  // [0, 1]

 private:
  std::mt19937 gen_;
};

class Random {
 public:
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
};

}  // namespace eng
