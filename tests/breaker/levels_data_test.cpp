// The level resource's cutting rules, its content faults, and the shipped
// resource itself.

#include <gtest/gtest.h>

#include <set>

#include "breaker/breaker_templates.h"
#include "breaker/brick_codes.h"
#include "breaker/levels_data.h"
#include "engine/resources.h"

namespace breaker {
namespace {

std::vector<LevelGrid> parse(const std::string& text, int rows = 14, int cols = 13) {
  std::string error;
  auto levels = parseLevelsData(text, rows, cols, error);
  EXPECT_TRUE(levels) << error;
  return levels ? *levels : std::vector<LevelGrid>{};
}

TEST(BreakerLevelsData, FourLineResourceHoldsOnePlayableLevel) {
  const auto levels = parse("1,2\n--\n3,0,5\n--\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].at(0, 0), 1);
  EXPECT_EQ(levels[0].at(0, 1), 2);
  EXPECT_EQ(levels[1].at(0, 0), 3);
  EXPECT_EQ(levels[1].at(0, 1), 0);
  EXPECT_EQ(levels[1].at(0, 2), 5);
  EXPECT_EQ(levels[1].rows, 14);
  EXPECT_EQ(levels[1].cols, 13);
  EXPECT_EQ(checkPlayableLevels(levels), "");
}

TEST(BreakerLevelsData, CuttingRules) {
  // Rows after the last separator belong to no level; empty lines are dropped.
  auto levels = parse("--\n\n4\n\n--\n7,7\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].at(0, 0), 4);
  EXPECT_EQ(levels[1].at(1, 0), 0);

  // A caption between two pairs of dashes separates; a single minus is a sign.
  levels = parse("--\n-1,2\n-- level 1 --\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].at(0, 0), -1);
  EXPECT_EQ(levels[1].at(0, 1), 2);
  EXPECT_EQ(brickCode(-1).kind, CellKind::Empty);

  // Empty pieces are dropped; blanks and a plus sign are allowed; a row of
  // commas only still takes a row; a "\r\n" file reads the same.
  levels = parse("--\r\n1,,2\r\n,,,\r\n +3 ,\t4\r\n--\r\n");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].at(0, 0), 1);
  EXPECT_EQ(levels[1].at(0, 1), 2);
  EXPECT_EQ(levels[1].at(1, 0), 0);
  EXPECT_EQ(levels[1].at(2, 0), 3);
  EXPECT_EQ(levels[1].at(2, 1), 4);

  // The largest grid fills exactly.
  levels = parse("--\n1,2,3\n4,5,6\n--\n", 2, 3);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].at(1, 2), 6);
}

TEST(BreakerLevelsData, ContentFaultsStopTheLoadAndSayWhere) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"--\n1,x\n--\n", "line 2: \"x\" is not a whole number"},
      {"--\n1,2.5\n--\n", "line 2:"},
      {"--\n1,- 2\n--\n", "line 2:"},
      {"--\n1, \n--\n", "line 2:"},
      {"--\n2147483648\n--\n", "line 2:"},
      {"--\n1,2,3,4\n--\n", "line 2: more than 3 values"},
      {"--\n1\n1\n1\n--\n", "line 4: more than 2 rows"},
      {"--\n1\n--\n1\n1\n1\n", "line 6: more than 2 rows"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseLevelsData(c.text, 2, 3, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  auto ok = parseLevelsData("--\n-2147483648\n--\n", 2, 3, error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ((*ok)[1].at(0, 0), INT32_MIN);

  EXPECT_NE(checkPlayableLevels(parse("1\n--\n")), "");
  EXPECT_EQ(checkPlayableLevels(parse("--\n0,50\n--\n")), "level 1 has no brick");
}

TEST(BreakerBrickCodes, TableOfCodes) {
  struct Case {
    int32_t code;
    CellKind kind;
    bool counted, attributes;
    int32_t sprite, color, hp;
  } cases[] = {
      {0, CellKind::Empty, false, false, -1, -1, 0},
      {-5, CellKind::Empty, false, false, -1, -1, 0},
      {1, CellKind::Brick, true, true, 0, 0, 1},
      {9, CellKind::Brick, true, true, 8, 8, 1},
      {10, CellKind::Brick, true, true, 9, 0, 2},
      {18, CellKind::Brick, true, true, 17, 8, 2},
      {19, CellKind::Brick, true, true, 18, 9, 3},
      {20, CellKind::Brick, true, false, -1, -1, 0},
      {22, CellKind::Brick, true, true, 21, 10, 5},
      {26, CellKind::Brick, true, false, -1, -1, 0},
      {27, CellKind::Empty, false, false, -1, -1, 0},
      {50, CellKind::Obstacle, false, false, -1, -1, 0},
      {51, CellKind::Empty, false, false, -1, -1, 0},
  };
  for (const Case& c : cases) {
    const BrickCode b = brickCode(c.code);
    EXPECT_EQ(b.kind, c.kind) << c.code;
    EXPECT_EQ(b.counted, c.counted) << c.code;
    EXPECT_EQ(b.attributes, c.attributes) << c.code;
    EXPECT_EQ(b.sprite, c.sprite) << c.code;
    EXPECT_EQ(b.color, c.color) << c.code;
    EXPECT_EQ(b.hitPoints, c.hp) << c.code;
  }
  EXPECT_EQ(damagedSprite(13, 1), 3);
  EXPECT_EQ(damagedSprite(19, 2), 20);
  EXPECT_EQ(damagedSprite(19, 1), 19);
  EXPECT_EQ(damagedSprite(22, 4), 25);
  EXPECT_EQ(damagedSprite(22, 1), 22);
  EXPECT_EQ(damagedSprite(5, 0), -1);
}

TEST(BreakerLevelsData, BricksSealedInByObstacles) {
  struct Case {
    const char* rows;  // one level
    int32_t columns;
    std::vector<Cell> sealed;
  } cases[] = {
      // Steel on all four sides seals a brick; diagonal steel does not.
      {"0,50,0\n50,3,50\n0,50,0", 3, {{1, 1}}},
      {"50,0,50\n0,3,0\n50,0,50", 3, {}},
      // Bricks around a brick break first; steel around a group seals all of it.
      {"0,3,0\n3,3,3\n0,3,0", 3, {}},
      {"50,50,50,50\n50,3,22,50\n50,50,50,50\n0,0,0,0", 4, {{1, 1}, {1, 2}}},
      // The corridor above the top row and the field below the last row are open.
      {"3,50,0\n50,0,0", 3, {}},
      {"50,50,50\n50,3,50", 3, {}},
      // The side walls close a row: steel across the whole width seals what is above.
      {"3,0,3\n50,50,50\n50,50,50\n0,0,0", 3, {{0, 0}, {0, 2}}},
      {"50,50,50\n3,0,3\n50,50,50\n0,0,0", 3, {{1, 0}, {1, 2}}},
      // Only the columns between the walls count; the cells beyond are out of play.
      {"50,50,3\n50,3,50\n50,50,0", 2, {{1, 1}}},
      // Rows of the shipped level 99 as they were: the middle brick could never break.
      {"11,11,19,11,11,19,50,19,11,11,19,11,11\n50,18,18,18,50,50,18,50,50,18,18,18,50\n"
       "18,19,22,19,18,18,50,18,18,19,22,19,18\n0,0,0,0,0,0,0,0,0,0,0,0,0",
       13,
       {{1, 6}}},
  };
  for (const Case& c : cases) {
    const auto levels = parse(std::string("--\n") + c.rows + "\n--\n");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(sealedBricks(levels[1], c.columns), c.sealed) << c.rows;
  }
}

// The shipped levels: they load, every level can be won, they stay between the
// walls of their lattice, use every brick with a picture, and get harder.
TEST(BreakerLevelsData, ShippedResource) {
  const auto text = eng::loadTextResource("prefab/Breaker/Breaker_Levels");
  ASSERT_TRUE(text);
  std::string error;
  const auto levels = parseLevelsData(*text, 14, 13, error);
  ASSERT_TRUE(levels) << error;
  EXPECT_EQ(checkPlayableLevels(*levels), "");
  ASSERT_GE(levels->size(), 101u);

  std::set<int32_t> used;
  std::vector<double> hits(levels->size(), 0);
  for (size_t n = 1; n < levels->size(); ++n) {
    const LevelGrid& g = (*levels)[n];
    const int32_t cols = n <= 80 ? 11 : 13;
    bool usesWideColumns = false;
    for (int32_t r = 0; r < g.rows; ++r)
      for (int32_t c = 0; c < g.cols; ++c) {
        const int32_t code = g.at(r, c);
        if (code == 0) continue;
        used.insert(code);
        EXPECT_TRUE(code == kObstacleCode || brickCode(code).attributes)
            << "level " << n << " uses code " << code;
        EXPECT_LT(c, cols) << "level " << n << " leaves the walls";
        usesWideColumns = usesWideColumns || c >= 11;
        // Clear of the paddle: the lowest brick row stays above y = 0.5.
        const float pitch = n <= 80 ? 0.9f : 0.75f;
        EXPECT_GT(9.1f - pitch * r, 0.5f) << "level " << n << " row " << r;
        hits[n] += brickCode(code).hitPoints;
      }
    if (n > 80) {
      EXPECT_TRUE(usesWideColumns) << "level " << n;
    }
  }
  // Every counted brick can be reached by the ball, at both lattices. The
  // flood of sealedBricks holds where the ball is wider than the gaps between
  // cells and beside the outer columns, and passes above the top row; a gap
  // counts as a way through only when the ball fits with room to slant.
  struct Lattice {
    int32_t firstLevel, lastLevel, columns;
    float pitch;
  } lattices[] = {{1, 80, 11, 0.9f}, {81, static_cast<int32_t>(levels->size()) - 1, 13, 0.75f}};
  const float passes = 3 * kBallRadius;
  for (const Lattice& l : lattices) {
    const float width = kBrickWidth * l.pitch, height = kBrickHeight * l.pitch;
    EXPECT_LT(l.pitch - width, passes) << l.pitch;
    EXPECT_LT(l.pitch - height, passes) << l.pitch;
    EXPECT_LT(-width / 2 - kFieldLeft, passes) << l.pitch;
    EXPECT_LT(kFieldRight - (l.pitch * static_cast<float>(l.columns - 1) + width / 2), passes)
        << l.pitch;
    EXPECT_GE(kFieldTop - (9.1f + height / 2), passes) << l.pitch;
    for (int32_t n = l.firstLevel; n <= l.lastLevel; ++n)
      for (const Cell& cell : sealedBricks((*levels)[static_cast<size_t>(n)], l.columns))
        ADD_FAILURE() << "level " << n << ": the brick at row " << cell.row << " column "
                      << cell.col << " can never be reached";
  }

  for (int32_t code = 1; code <= 19; ++code) EXPECT_TRUE(used.count(code)) << code;
  EXPECT_TRUE(used.count(22));
  EXPECT_TRUE(used.count(kObstacleCode));
  // Harder in steps of twenty levels: more hits to clear on average.
  auto mean = [&](size_t from, size_t to) {
    double s = 0;
    for (size_t n = from; n < to; ++n) s += hits[n];
    return s / static_cast<double>(to - from);
  };
  for (size_t from = 1; from + 40 <= 81; from += 20)
    EXPECT_LT(mean(from, from + 20), mean(from + 20, from + 40)) << from;
}

}  // namespace
}  // namespace breaker
