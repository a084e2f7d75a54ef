// The board: cell rounding, grid look-ups, full rows and columns, their
// sweeps in snake order, and the score of a placement.

#include "tests/block/block_world.h"

namespace block_test {
namespace {

using block::BlockInGame;

TEST_F(BlockTest, PositionsRoundToCellsWithHalvesToEven) {
  struct Case {
    eng::Vec2 in, out;
  };
  const Case cases[] = {{{3.5f, 2.5f}, {4, 2}},
                        {{-0.5f, 0}, {0, 0}},
                        {{-0.6f, 0}, {-1, 0}},
                        {{-2.5f, -3.5f}, {-2, -4}},
                        {{4.49f, 6.51f}, {4, 7}}};
  for (const Case& c : cases) {
    const eng::Vec2 r = BlockInGame::Round(c.in);
    EXPECT_EQ(r.x, c.out.x) << c.in.x;
    EXPECT_EQ(r.y, c.out.y) << c.in.y;
  }
  BlockWorld w;
  auto& g = w.open();
  w.clearOffer();
  EXPECT_TRUE(g.CheckIsInsideGrid(BlockInGame::Round({-0.5f, 0})));
  EXPECT_FALSE(g.CheckIsInsideGrid(BlockInGame::Round({-0.6f, 0})));
  auto* cell = w.addCell(9, 0);
  EXPECT_EQ(g.GetTransformAtGridPosition({9, 0}), cell);
  EXPECT_EQ(g.GetTransformAtGridPosition({9.4f, 0}), nullptr);
  EXPECT_EQ(g.GetTransformAtGridPosition({-0.2f, 0}), nullptr);
  EXPECT_FALSE(g.GridIsEmpty(10, 0));
  EXPECT_FALSE(g.GridIsEmpty(-1, 3));
  EXPECT_TRUE(g.GridIsEmpty(0, 0));
  EXPECT_FALSE(g.GridIsEmpty(9, 0));
  EXPECT_TRUE(g.WithinBorders({-0.9f, 9.9f, 5}));
  EXPECT_FALSE(g.WithinBorders({-1, 0, 0}));
}

// The bonus by the number of rows plus columns one placement completed.
TEST_F(BlockTest, PlacementScoresFifteenPlusTheLineBonus) {
  const int expected[] = {15, 115, 415, 715, 1015, 1515, 2015, 15};
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  for (int lines = 0; lines <= 7; ++lines) {
    progress(g).score = 0;
    board(g).numberOfRowsThisTurn = lines;
    const int before = w.countSound("LineDelete");
    g.UpdateScore();
    w.step();
    EXPECT_EQ(progress(g).score, expected[lines]) << lines << " lines";
    EXPECT_EQ(w.countSound("LineDelete") - before, lines > 0 ? 1 : 0) << lines << " lines";
  }
}

// Drops an I_1 piece on (x, y) through the pointer.
void dropCell(BlockWorld& w, int x, int y) {
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {float(x), float(y)});
}

TEST_F(BlockTest, RowAndColumnCompletedTogetherAreSweptWithTheSharedCellOnce) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  w.fillRow(4, {7});
  w.fillColumn(7, {4});
  dropCell(w, 7, 4);
  EXPECT_EQ(progress(g).score, 15 + 400);
  EXPECT_TRUE(board(g).IsFullRowAtBool);
  EXPECT_TRUE(board(g).IsFullStolbAtBool);
  // Both sweeps have started: row 4 from the left, column 7 from the bottom.
  EXPECT_TRUE(g.GridIsEmpty(0, 4));
  EXPECT_TRUE(g.GridIsEmpty(7, 0));
  w.seconds(0.5);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(g.GridIsEmpty(i, 4));
    EXPECT_TRUE(g.GridIsEmpty(7, i));
  }
  w.step(2);
  EXPECT_TRUE(g.boardCells().empty());
  EXPECT_EQ(w.countSound("LineDelete"), 1);
  EXPECT_EQ(w.countSound("Block_Move"), 0);
  EXPECT_FALSE(board(g).IsFullRowAtBool);  // reset by the placement count after the sweeps
}

TEST_F(BlockTest, PlacementWithoutLinesScoresFifteenAndPlaysTheMoveSound) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  dropCell(w, 3, 3);
  w.step(2);
  EXPECT_EQ(progress(g).score, 15);
  EXPECT_EQ(w.countSound("Block_Move"), 1);
  EXPECT_EQ(w.countSound("LineDelete"), 0);
  EXPECT_FALSE(g.GridIsEmpty(3, 3));
}

// Even rows go left to right, odd rows right to left; odd columns bottom to
// top, even columns top to bottom; one cell every 0.03 s.
TEST_F(BlockTest, SweepsVisitTheirLineInSnakeOrder) {
  struct Case {
    bool row;
    int line;
    int first, last;  // the coordinate along the line taken first and last
  };
  const Case cases[] = {{true, 2, 0, 9}, {true, 3, 9, 0}, {false, 5, 0, 9}, {false, 6, 9, 0}};
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    w.clearOffer();
    if (c.row)
      w.fillRow(c.line);
    else
      w.fillColumn(c.line);
    auto at = [&](int i) { return c.row ? g.GridIsEmpty(i, c.line) : g.GridIsEmpty(c.line, i); };
    c.row ? g.DeleteRow() : g.DeleteStolb();
    EXPECT_TRUE(at(c.first));
    EXPECT_FALSE(at(c.first + (c.last > c.first ? 1 : -1)));
    EXPECT_FALSE(at(c.last));
    w.seconds(0.2);
    EXPECT_FALSE(at(c.last)) << "a whole line takes about 0.3 s";
    w.seconds(0.15);
    EXPECT_TRUE(at(c.last));
  }
}

// A column swept from within the first row test takes a cell of a row the
// row loop has not reached yet; that row was completed all the same.
TEST_F(BlockTest, RowBrokenByAColumnSweepIsStillCountedAndSwept) {
  BlockWorld w;
  auto& g = w.open();
  w.fillRow(3, {0});
  w.fillRow(9, {0});
  w.fillColumn(0, {3});
  dropCell(w, 0, 3);
  // Rows 3 and 9 and column 0 (whose sweep starts at the top, at (0, 9)).
  EXPECT_EQ(progress(g).score, 15 + 700);
  w.seconds(0.6);
  w.step(2);
  EXPECT_TRUE(g.boardCells().empty());
}

TEST_F(BlockTest, LinesShowTheirSignAndSparkle) {
  struct Case {
    int rows;
    const char* sign;
    bool sparkle;
  };
  const Case cases[] = {
      {0, nullptr, false}, {1, "sign_1_line(Clone)", false}, {2, "sign_2_line(Clone)", true}};
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    for (int r = 0; r < c.rows; ++r) w.fillRow(r, {9});
    auto* piece = w.setPiece(3, c.rows == 2 ? "BL_Tet_I_2" : "BL_Tet_I_1");
    if (c.rows == 2) piece->localRotation = 90;  // upright: (9, 0) and (9, 1)
    w.step();
    w.drag(piece, {9, 0});
    EXPECT_EQ(w.screen().find("particle_pozdr(Clone)") != nullptr, c.sparkle);
    for (int n = 1; n <= 6; ++n) {
      const std::string name = "sign_" + std::to_string(n) + "_line(Clone)";
      auto* sign = w.screen().find(name);
      EXPECT_EQ(sign != nullptr, c.sign && name == c.sign) << name;
      // Kept off the board's edge: a piece at (9, 0) shows its sign at (8, 1).
      if (sign) {
        EXPECT_EQ(sign->position().xy(), (eng::Vec2{8, 1}));
        // Its ribbon slides in so that the whole of it shows, even at the view's edge.
        const eng::Camera& cam = w.screen().camera();
        const float viewHalf = cam.halfHeight * w.engine().display().aspect();
        auto* ribbon = sign->children().front();
        auto* r = ribbon->getComponent<eng::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_LE(ribbon->position().x + r->size.x / 2, cam.position.x + viewHalf);
        EXPECT_GE(ribbon->position().x - r->size.x / 2, cam.position.x - viewHalf);
      }
    }
    EXPECT_EQ(board(g).numberOfRowsThisTurn, 0);
  }
}

}  // namespace
}  // namespace block_test
