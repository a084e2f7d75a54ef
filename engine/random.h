#pragma once
// One seedable random source for the process. Integer ranges exclude their
// upper end, float ranges include both ends.

#include <cstdint>
#include <random>
#include <string>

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
  // The whole state as text, and back: a source set to a state it gave draws
  // the same numbers from there. False (and nothing changes) for a text that
  // is no state.
  std::string state() const;
  bool setState(const std::string& text);

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
