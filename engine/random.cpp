#include "engine/random.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace eng {

namespace {

// Uniform in [0, span) by rejection, so results are the same with every
// standard library (std::uniform_int_distribution is not specified exactly).
uint64_t below(std::mt19937_64& gen, uint64_t span) {
  const uint64_t limit = -span % span;  // 2^64 mod span: the biased low values
  for (;;) {
    const uint64_t r = gen();
    if (r >= limit) return r % span;
  }
}

}  // namespace

int32_t Random::range(int32_t min, int32_t max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>(below(gen_, span)));
}

float Random::range(float min, float max) {
  if (!(max > min)) return min;  // also catches NaN bounds
  // 2^24 + 1 evenly spaced steps from 0 to 1, both ends included; lerp is exact
  // at t = 0 and t = 1 and never leaves [min, max].
  constexpr uint64_t kSteps = uint64_t{1} << 24;
  const float t = static_cast<float>(below(gen_, kSteps + 1)) / static_cast<float>(kSteps);
  return std::lerp(min, max, t);
}

}  // namespace eng

namespace eng {

std::string Random::state() const {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << gen_;
  return s.str();
}

bool Random::setState(const std::string& text) {
  std::istringstream s(text);
  s.imbue(std::locale::classic());
  std::mt19937_64 g;
  s >> g;
  if (s.fail()) return false;
  gen_ = g;
  return true;
}

}  // namespace eng
