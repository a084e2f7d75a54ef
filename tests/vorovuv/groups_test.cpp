// Colour groups, scoring, settling and the chain up to the next piece.

#include "engine/engine.h"
#include "engine/render.h"
#include "tests/vorovuv/vorovuv_world.h"

namespace vorovuv_test {
namespace {

// One stack, with the number of cells and the points that a single pass must take from it. Pieces
// move towards higher y and row 13 is the last one, so stacks are listed from row 13 back.
struct GroupCase {
  const char* what;
  std::vector<std::array<int, 3>> cells;  // x, y, colour
  int removed;
  int score;
};

class Groups : public VorovUvTest, public ::testing::WithParamInterface<GroupCase> {};

// Places the cells directly, without a piece, and runs one removal pass by hand. The return value,
// the stack, both counters and the grid must then agree on what went.
TEST_P(Groups, RemoveGroupsOfFourOrMoreAndScoreThePassTogether) {
  const GroupCase& c = GetParam();
  VorovUvWorld w;
  auto& game = w.open();
  for (auto [x, y, color] : c.cells) w.addCell(x, y, color);
  const size_t before = game.stackCells().size();
  EXPECT_EQ(game.FindWhatToDelete(), c.removed > 0) << c.what;
  // No frame is stepped in between, so the removed cells must leave the stack within the call
  // itself.
  EXPECT_EQ(before - game.stackCells().size(), static_cast<size_t>(c.removed)) << c.what;
  EXPECT_EQ(progress(game).score, c.score) << c.what;
  EXPECT_EQ(progress(game).scoreCount, c.score) << c.what;
  // Places in the grid may be empty or hold a destroyed cell. Only live ones are counted, and they
  // must match the stack one for one.
  int inGrid = 0;
  for (auto& col : well(game).grid)
    for (auto& e : col) inGrid += e && !e->destroyed();
  EXPECT_EQ(inGrid, static_cast<int>(game.stackCells().size())) << c.what;
}

// The points per cell depend on all the cells removed in the pass, not on the size of each group.
// Four pay 15 each (60), five pay 20 (100) and nine pay 45 (405). Two groups of four count as
// eight at 30, which makes 240 rather than twice 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, Groups,
    ::testing::Values(
        GroupCase{"three in an L stay", {{0, 13, 1}, {1, 13, 1}, {1, 12, 1}}, 0, 0},
        GroupCase{"a fourth makes 60", {{0, 13, 1}, {1, 13, 1}, {1, 12, 1}, {2, 12, 1}}, 4, 60},
        GroupCase{"diagonals never join", {{0, 13, 2}, {1, 12, 2}, {2, 11, 2}, {3, 10, 2}}, 0, 0},
        GroupCase{"two groups of four are 8 cells at 30",
                  {{0, 13, 1},
                   {1, 13, 1},
                   {2, 13, 1},
                   {3, 13, 1},
                   {6, 13, 3},
                   {6, 12, 3},
                   {6, 11, 3},
                   {6, 10, 3}},
                  8,
                  240},
        GroupCase{
            "five at 20", {{0, 13, 4}, {1, 13, 4}, {2, 13, 4}, {3, 13, 4}, {4, 13, 4}}, 5, 100},
        GroupCase{"nine at 45",
                  {{0, 13, 2},
                   {1, 13, 2},
                   {2, 13, 2},
                   {0, 12, 2},
                   {1, 12, 2},
                   {2, 12, 2},
                   {0, 11, 2},
                   {1, 11, 2},
                   {2, 11, 2}},
                  9,
                  405}));

TEST_F(VorovUvTest, VanishedGroupsShowBurstsInTheCellColour) {
  VorovUvWorld w;
  auto& game = w.open();
  for (int x = 0; x < 4; ++x) w.addCell(x, 13, 3);
  ASSERT_TRUE(game.FindWhatToDelete());
  const auto bursts = w.screen().findAll("mino_burst(Clone)");
  // One burst for each removed cell.
  ASSERT_EQ(bursts.size(), 4u);
  // The colour number of a cell is used directly as the index into the particle colours.
  EXPECT_EQ(bursts[0]->getComponent<eng::ParticleBurst>()->startColor,
            look(game).particleColors[3]);
}

TEST_F(VorovUvTest, ColumnUnderAVanishedGroupMovesUpTogether) {
  VorovUvWorld w;
  auto& game = w.open();
  // The group spans columns 2 to 5, but only column 2 has cells waiting behind it. Once (2,13) is
  // free, the cell in row 12 has to end in row 13 and the one in row 11 in row 12.
  for (int x = 2; x < 6; ++x) w.addCell(x, 13, 1);
  auto* a = w.addCell(2, 12, 2);
  auto* b = w.addCell(2, 11, 3);
  auto* still = w.addCell(7, 12, 4);  // an occupied place above: stays
  w.addCell(7, 13, 2);
  ASSERT_TRUE(game.FindWhatToDelete());
  w.step();  // the removed cells are gone
  game.DropAllMinosDown();
  EXPECT_EQ(well(game).grid[2][13].get(), a);  // the grid shows the destination at once
  EXPECT_EQ(well(game).grid[2][12].get(), b);
  w.step();
  auto* ma = a->getComponent<vorovuv::VorovUvMino>();
  auto* mb = b->getComponent<vorovuv::VorovUvMino>();
  EXPECT_TRUE(ma->forcedDownwards && mb->forcedDownwards);
  // The distance stays exactly one place in mid-move, so the second cell doesn't wait for the
  // first to arrive.
  EXPECT_EQ(a->position().y, b->position().y + 1);  // moving side by side
  // Gives the move at most 120 frames; the check after the loop tells an arrival from a timeout.
  for (int i = 0; i < 120 && game.AnyFallingMinos(); ++i) w.step();
  EXPECT_FALSE(game.AnyFallingMinos());
  EXPECT_EQ(a->position(), (eng::Vec3{2, 13, 0}));
  EXPECT_EQ(b->position(), (eng::Vec3{2, 12, 0}));
  EXPECT_EQ(still->position(), (eng::Vec3{7, 12, 0}));
}

TEST_F(VorovUvTest, SettlingTakesFiveFramesPerPlaceThenAQuarterSecond) {
  VorovUvWorld w;
  auto& game = w.open();
  auto* c = w.addCell(0, 11, 1, false);  // two free places above
  game.DropAllMinosDown();
  auto* m = c->getComponent<vorovuv::VorovUvMino>();
  // From row 11 to row 13 are two places at five frames each, so the cell arrives exactly on the
  // tenth step.
  w.step(10);
  EXPECT_EQ(c->position().y, 13);
  EXPECT_TRUE(m->activelyFalling);  // the top row keeps it unsettled for 0.25 s more
  w.seconds(0.25);
  // One more frame, so that the end of the quarter second has certainly been handled.
  w.step();
  EXPECT_FALSE(m->activelyFalling);
  EXPECT_FALSE(m->forcedDownwards);
}

// Drives a whole chain: landing, a first pass that finds nothing, settling, a second pass that
// clears, and only then the next piece. On landing, colour 1 holds (3,12), (4,12) and (5,12), one
// short of a group; the cell from (4,10) has to move up to (4,11) to make it four.
TEST_F(VorovUvTest, LandingSettlesClearsAgainAndOnlyThenSpawns) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  // A gap under a cell of colour 1, and two more of colour 1 next to the gap's top.
  w.addCell(4, 13, 2);
  w.addCell(3, 13, 3);
  w.addCell(5, 13, 3);
  w.addCell(3, 12, 1);
  w.addCell(5, 12, 1);
  auto* t = w.placePiece("BL_Tet_I_1", 4, 11);
  // Sets the colour by hand, since the group depends on the piece having colour 1.
  for (auto* c : t->object().children()) c->getComponent<gamekit::BlockMinoIndex>()->minoIndex = 1;
  w.addCell(4, 10, 1);  // below the piece: follows it up and completes the group
  progress(game).fallSpeed = 0;
  t->MoveUp();  // into row 12
  t->movedImmediateVertical = false;
  t->MoveUp();  // row 13 is taken: lands
  ASSERT_TRUE(t->landed);
  // Remembered so that the next active piece can be shown to be this very object and not a new
  // draw.
  eng::Object* oldPreview = well(game).previewTetromino.get();
  int frames = 0;
  while (!w.activePiece() && frames < 600) w.step(), ++frames;
  ASSERT_NE(w.activePiece(), nullptr);
  EXPECT_EQ(&w.activePiece()->object(), oldPreview);
  EXPECT_EQ(progress(game).score, 60);  // (3,12), (4,12), (5,12), (4,11) after settling
  // Only the three cells of row 13 remain, as their colours 3, 2, 3 never form a group.
  EXPECT_EQ(game.stackCells().size(), 3u);
  EXPECT_GT(frames, 30);  // 0.5 s before settling starts
}

// The counters before the call, then the level, speed, remaining count and fall time expected
// after it.
struct LevelCase {
  int scoreCount, speed, level;
  int wantLevel, wantSpeed, wantCount;
  float wantFall;
};

class LevelSteps : public VorovUvTest, public ::testing::WithParamInterface<LevelCase> {};

// Sets the counters directly and calls the update once. Reaching 5000 costs 5000 from the count
// and raises the level and speed by one each, with the rest carried over.
TEST_P(LevelSteps, EachPassGainsAtMostOneLevelAndSpeedWrapsAfterTen) {
  const LevelCase& c = GetParam();
  VorovUvWorld w;
  auto& game = w.open();
  progress(game).scoreCount = c.scoreCount;
  progress(game).speed = c.speed;
  progress(game).level = c.level;
  game.Update_Level_Speed();
  EXPECT_EQ(progress(game).level, c.wantLevel);
  EXPECT_EQ(progress(game).speed, c.wantSpeed);
  EXPECT_EQ(progress(game).scoreCount, c.wantCount);
  EXPECT_FLOAT_EQ(progress(game).fallSpeed, c.wantFall);
  EXPECT_EQ(w.screen().find("levelHud")->getComponent<eng::TextLabel>()->text,
            "LEVEL  " + std::to_string(c.wantLevel));
  EXPECT_EQ(w.screen().find("speedHud")->getComponent<eng::TextLabel>()->text,
            "SPD  " + std::to_string(c.wantSpeed));
}

// 4999 changes nothing and 5000 is enough. 9990 gains one level and keeps 4990, just short of
// another. From speed 10 the next step goes back to 1, and the fall time from 0.2 to 1.0, while
// the level goes on to 11.
INSTANTIATE_TEST_SUITE_P(Table, LevelSteps,
                         ::testing::Values(LevelCase{4999, 1, 1, 1, 1, 4999, 1.0f},
                                           LevelCase{5000, 1, 1, 2, 2, 0, 0.8f},
                                           LevelCase{9990, 1, 1, 2, 2, 4990, 0.8f},
                                           LevelCase{5010, 9, 9, 10, 10, 10, 0.2f},
                                           LevelCase{5000, 10, 10, 11, 1, 0, 1.0f}));

TEST_F(VorovUvTest, PassOverFiveThousandRaisesLevelAndSpeed) {
  VorovUvWorld w;
  auto& game = w.open();
  // The group of four adds 60, which makes 5050, and 50 are left after the level is paid for. The
  // update isn't called here, so the removal pass must run it itself.
  progress(game).scoreCount = 4990;
  for (int x = 0; x < 4; ++x) w.addCell(x, 13, 2);
  ASSERT_TRUE(game.FindWhatToDelete());
  EXPECT_EQ(progress(game).level, 2);
  EXPECT_EQ(progress(game).speed, 2);
  EXPECT_EQ(progress(game).scoreCount, 50);
  EXPECT_FLOAT_EQ(progress(game).fallSpeed, 0.8f);
}

}  // namespace
}  // namespace vorovuv_test
