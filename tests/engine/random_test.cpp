/*
 * Checks the engine's number generator through its integer and float ranges, value(), seeding and
 * saved state. The draws helper turns a generator into a list of results, so two generators are
 * compared by what they give. Integer ranges leave out the upper end while float ranges can return
 * it.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using eng::Random;

// Advances the caller's generator, so a second call continues the sequence. Integers and floats
// both fit a double exactly, so lists compare without rounding.
std::vector<double> draws(Random& r) {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.range(0, 1000));
    out.push_back(r.range(-5.0f, 5.0f));
  }
  return out;
}

TEST(Random, SeededSequencesRepeat) {
  Random a(42), b(42), c(43);
  const auto first = draws(a);
  EXPECT_EQ(draws(b), first);
  EXPECT_NE(draws(c), first);
  a.seed(42);
  EXPECT_EQ(draws(a), first);
}

TEST(Random, IntegerRangeCoversEveryValueButTheUpperEnd) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t min, max;
  };
  const Case cases[] = {{0, 2}, {-3, 3}, {5, 6}, {kMin, kMin + 3}, {kMax - 3, kMax}};
  Random r(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const int32_t v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The width is taken in 64 bits; {-3, 3} must give 6 different values.
    EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t{c.max} - c.min));
  }
  // This width does not fit in 32 signed bits.
  for (int i = 0; i < 2000; ++i) ASSERT_NE(r.range(kMin, kMax), kMax);
}

TEST(Random, EmptyRangesReturnTheLowerEnd) {
  Random r;
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, -5), 5);
  EXPECT_EQ(r.range(1.0f, 1.0f), 1.0f);
  EXPECT_EQ(r.range(2.0f, 1.0f), 2.0f);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r(3);
  // Two neighbouring floats: a range that left out either end would only
  // ever give the other one.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(r.range(lo, hi));
  EXPECT_EQ(seen, (std::set<float>{lo, hi}));

  for (int i = 0; i < 10000; ++i) {
    const float v = r.range(-2.5f, 7.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 7.0f);
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST(Random, AStateGivenBackDrawsTheSameNumbersFromThere) {
  Random a(5);
  a.range(0, 10);
  const std::string state = a.state();
  const auto next = draws(a);
  // Another seed, so a match can come only from the state.
  Random b(99);
  ASSERT_TRUE(b.setState(state));
  EXPECT_EQ(draws(b), next);
  // Text that is no state changes nothing.
  for (const char* bad : {"", "12 x", "not a state"}) {
    // Brought to the point where state was taken, so a refused text must leave it equal.
    Random c(5);
    c.range(0, 10);
    EXPECT_FALSE(c.setState(bad)) << bad;
    EXPECT_EQ(c.state(), state) << bad;
  }
}

}  // namespace
