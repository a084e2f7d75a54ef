#pragma once
// One seedable random source for the process. Integer ranges exclude their
// upper end, float ranges include both ends.

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // min <= result < max; returns min when max <= min.
  int32_t range(int32_t min, int32_t max);
  // min <= result <= max; returns min when max <= min.
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
