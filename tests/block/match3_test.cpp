// Match3: groups of three or more touching cells of one colour vanish after a
// placement and score per cell.

#include "tests/block/block_world.h"

namespace block_test {
namespace {

// The base set-up runs first, then the variant is chosen, so a world opened by a test starts as
// Match3 Classic.
class Match3Test : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    choose(Flavour::Match3, Level::Classic);
  }
};

struct Cell {
  int x, y, color;
};

// Lays out cells, drops an I_1 of `color` on (x, y) and waits for the removal.
int placeAndSettle(BlockWorld& w, const std::vector<Cell>& cells, Cell drop) {
  auto& g = *w.game();
  for (const Cell& c : cells) w.addCell(c.x, c.y, c.color);
  auto* piece = w.setPiece(1, "BL_Tet_I_1", {drop.color});
  // Reset just before the drop, so the result is the 15 points of the placement plus whatever the
  // removal pays.
  progress(g).score = 0;
  w.drag(piece, {float(drop.x), float(drop.y)});
  w.seconds(1);
  return progress(g).score;
}

TEST_F(Match3Test, GroupsOfThreeVanishAndScoreByTheirTotalSize) {
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    Cell drop;
    int score;
    size_t left;
  };
  // Each score is 15 for the drop plus a rate per cell that rises with the total removed: 3 cells
  // pay 15 each (15 + 45 = 60), 5 or 6 pay 20, 7 pay 30 and 9 pay 45. Two groups of three count as
  // six cells, 15 + 6 * 20 = 135, not as two threes. Cells that meet only at a corner do not form
  // a group.
  const std::vector<Case> cases = {
      {"an L of three", {{2, 2, 1}, {2, 3, 1}}, {3, 2, 1}, 60, 0},
      {"a diagonal line", {{2, 2, 1}, {3, 3, 1}}, {4, 4, 1}, 15, 3},
      {"a pair with a corner neighbour", {{2, 2, 1}, {3, 3, 1}}, {2, 3, 2}, 15, 3},
      {"two separate groups",
       {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {5, 5, 3}, {6, 5, 3}},
       {7, 5, 3},
       135,
       0},
      {"five in a row", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, {4, 0, 1}, 115, 0},
      {"seven",
       {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}},
       {6, 0, 1},
       225,
       0},
      {"nine",
       {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {6, 0, 1}, {7, 0, 1}},
       {8, 0, 1},
       420,
       0},
      {"a full row stays",
       {{0, 0, 1},
        {1, 0, 2},
        {2, 0, 1},
        {3, 0, 2},
        {4, 0, 1},
        {5, 0, 2},
        {6, 0, 1},
        {7, 0, 2},
        {8, 0, 1}},
       {9, 0, 2},
       15,
       10},
  };
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    sound::SoundController::isSound = true;
    EXPECT_EQ(placeAndSettle(w, c.cells, c.drop), c.score) << c.what;
    EXPECT_EQ(g.boardCells().size(), c.left) << c.what;
    // A score of 15 is the placement alone. The removal sound takes the place of the move sound,
    // and plays once even when two groups go.
    const bool removed = c.score > 15;
    EXPECT_EQ(w.countSound("LineDelete"), removed ? 1 : 0) << c.what;
    EXPECT_EQ(w.countSound("Block_Move"), removed ? 0 : 1) << c.what;
    EXPECT_FALSE(flow(g).IsFindWhatToDelete) << c.what;
    EXPECT_TRUE(w.screen().findAll("sign_1_line(Clone)").empty()) << "no line signs in Match3";
  }
}

TEST_F(Match3Test, RemovalGoesTopGroupFirstAndScoresOnlyAfterTheLastCell) {
  BlockWorld w;
  auto& g = w.open();
  // A vertical group high up, a horizontal one low down; the drop completes the low one.
  for (const Cell& c : std::vector<Cell>{{5, 8, 4}, {5, 9, 4}, {0, 1, 3}, {1, 1, 3}})
    w.addCell(c.x, c.y, c.color);
  auto* top = g.GetTransformAtGridPosition({5, 9});
  auto* low = g.GetTransformAtGridPosition({0, 1});
  // Completes the upper group (5, 7) to (5, 9) without a placement, so it waits there until the
  // drop at (2, 1) sets off one removal for both groups.
  w.addCell(5, 7, 4);
  auto* piece = w.setPiece(1, "BL_Tet_I_1", {3});
  progress(g).score = 0;
  w.drag(piece, {2, 1});
  EXPECT_TRUE(flow(g).IsFindWhatToDelete);
  // Short enough to fall between the two groups: the top one has begun to go and the low one is
  // still whole.
  w.seconds(0.04);
  EXPECT_TRUE(top->destroyed()) << "the group whose first cell is highest goes first";
  EXPECT_FALSE(low->destroyed());
  EXPECT_EQ(hud(g).scoreHud->getComponent<eng::TextLabel>()->text, "0")
      << "shown after the last cell";
  w.seconds(0.3);
  // Both groups are paid as one total of six cells, at 20 each.
  EXPECT_EQ(progress(g).score, 15 + 6 * 20);
  EXPECT_EQ(hud(g).scoreHud->getComponent<eng::TextLabel>()->text, "135");
}

}  // namespace
}  // namespace block_test
