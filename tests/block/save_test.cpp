// The save file: its layout field for field, resuming to the same game, and
// damaged files that start afresh without reading past their end or writing
// outside the board.

#include <set>

#include "block/save_data.h"
#include "mode/mode.h"
#include "tests/block/block_world.h"

namespace block_test {
namespace {

using block::SavedGame;

TEST(BlockSaveLayout, TheExampleFileByteForByte) {
  SavedGame g;
  g.score = 100;
  g.bombCounter = 1;
  g.cells.push_back({3, 2, 0, 0.5f});
  const std::vector<uint8_t> want = {0x64, 0, 0, 0, 1, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 1, 0,
                                     0,    0, 3, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x3F};
  EXPECT_EQ(block::encodeSavedGame(g).bytes(), want);
  std::string error;
  // A refused file gives an empty result, which never equals a game, so this checks both that the
  // file is accepted and that the values survive.
  EXPECT_EQ(block::decodeSavedGame(want, {}, error), g) << error;

  SavedGame p;
  p.pieces.push_back({"BL_Tet_O", 4.25f, -2.95f, 0, 90, {1, 2, 3, 4}});
  const auto bytes = block::encodeSavedGame(p).bytes();
  ASSERT_GE(bytes.size(), 29u);
  EXPECT_EQ(bytes[20], 0x08);
  EXPECT_EQ(std::string(bytes.begin() + 21, bytes.begin() + 29), "BL_Tet_O");
  // A header of 20 bytes, a length byte with the 8 letters of the name, four 4-byte numbers for
  // position and angle, and 4 bytes per colour: 61 in all. No byte says how many colours follow,
  // so a reader has to know that from the piece's name.
  EXPECT_EQ(bytes.size(), 20u + 9 + 16 + 16);
  EXPECT_EQ(block::decodeSavedGame(bytes, {}, error), p) << error;
}

TEST(BlockSaveLayout, DamagedFilesAreRefusedWithAReason) {
  SavedGame good;
  good.score = 50;
  good.cells.push_back({2, 1, 1, 0.5f});
  good.pieces.push_back({"BL_Tet_I_2", 1.3f, -3.2f, 0, 0, {3, 3}});
  good.bombs.push_back({7, 1, 1, 0});
  const auto bytes = block::encodeSavedGame(good).bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  // Takes the game by value, so each change starts from the same good game and does not carry over
  // to the next case.
  auto with = [](SavedGame g, auto change) {
    change(g);
    return block::encodeSavedGame(g).bytes();
  };
  // Overwrites bytes in a copy of the good file and keeps its length. This makes counts that
  // disagree with the contents, which encoding a SavedGame would not give. The patch must fit
  // inside the file.
  auto patched = [&](size_t at, std::vector<uint8_t> b) {
    auto f = bytes;
    std::copy(b.begin(), b.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"short", {bytes.begin(), bytes.begin() + 30}},
      {"cut inside the bombs", {bytes.begin(), bytes.end() - 3}},
      {"a cell count larger than the file", patched(4, {0xFF, 0xFF, 0, 0})},
      {"a negative piece count", patched(8, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"an unknown piece", with(good, [](SavedGame& g) { g.pieces[0].name = "BL_Tet_Q"; })},
      {"a cell off the board", with(good, [](SavedGame& g) { g.cells[0].x = 9.6f; })},
      {"a cell below the board", with(good, [](SavedGame& g) { g.cells[0].y = -0.6f; })},
      {"two cells on one place", with(good,
                                      [](SavedGame& g) {
                                        // Positions count by the nearest cell: 1.2 falls on column
                                        // 1, where the good game already has a cell at (1, 1). By
                                        // the same rule 9.6 above becomes column 10 and -0.6
                                        // becomes row -1, both off the board.
                                        g.cells.push_back({4, 1.2f, 1, 0});
                                      })},
      {"a colour outside the pictures",
       with(good, [](SavedGame& g) { g.cells[0].minoIndex = 10; })},
      {"colour 0", with(good, [](SavedGame& g) { g.pieces[0].colors[1] = 0; })},
      {"a position that is not a number", with(good, [](SavedGame& g) { g.pieces[0].x = NAN; })},
      {"an angle of a full turn", with(good, [](SavedGame& g) { g.pieces[0].angle = 360; })},
      {"a bomb off the board", with(good, [](SavedGame& g) { g.bombs[0].x = 12; })},
      {"a spent bomb", with(good, [](SavedGame& g) { g.bombs[0].value = 0; })},
      {"a negative score", with(good, [](SavedGame& g) { g.score = -1; })},
      {"a bomb counter of 5", with(good, [](SavedGame& g) { g.bombCounter = 5; })},
  };
  std::string error;
  // The unchanged file must be accepted first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(block::decodeSavedGame(bytes, {}, error)) << error;
  for (const Case& c : cases) {
    // Emptied for each case, so a reason left over from the one before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(block::decodeSavedGame(c.file, {}, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(BlockTest, SavingAnEmptyBoardWritesThreePieceRecordsOnly) {
  BlockWorld w;
  auto& g = w.open();
  w.seconds(1.2);
  // The pause itself writes the file; the test does not call SaveFile.
  w.world.host->app(eng::InputEvent::Type::AppPause);
  w.step();
  std::string error;
  auto s = block::decodeSavedGame(readAll(savePath(g)), {}, error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->cells.empty());
  EXPECT_EQ(s->pieces.size(), 3u);
  EXPECT_TRUE(s->bombs.empty());
  EXPECT_EQ(s->bombCounter, 0);
}

// Plays a few moves, saves, resumes on a fresh screen and compares.
TEST_F(BlockTest, ResumingRestoresTheSameGame) {
  for (Flavour f : {Flavour::Plain, Flavour::Bomb, Flavour::Match3}) {
    choose(f, Level::Hard);
    BlockWorld w;
    auto& g = w.open();
    // The six cells land at (0, 0), (1, 5), (2, 0), (3, 5), (4, 0) and (5, 5). No two touch and no
    // line fills, so all of them are still on the board when it is saved, in Match3 too.
    for (int n = 0; n < 6; ++n) {
      auto* piece = w.setPiece(1 + n % 3, "BL_Tet_I_1", {1 + n % 2});
      w.drag(piece, {float(n), float(n % 2 * 5)});
      // Lets the placement and its refill finish before the next piece is put into a slot.
      w.seconds(0.7);
    }
    // A piece at 90 degrees, and one held over the board when the app pauses.
    auto* turned = w.setPiece(2, "BL_Tet_O");
    turned->localRotation = 90;
    // Back to the slot's plain centre first, because the centring that follows shifts the piece
    // from where it stands; from there it ends at (4.25, -2.95), as checked after resuming.
    turned->setPosition({4.5f, -3.2f, 0});
    g.RePositionSpawnInstance(turned);
    auto* held = offer(g).SpawnTetromino_03.get();
    w.world.host->press(w.toScreen(held->position()));
    w.step();
    w.world.host->move(w.toScreen({7, 6, 0}));
    w.step();
    // Saved while the third piece is held over (7, 6). The file and the snapshot are taken with no
    // frame between them, so they describe the same moment.
    g.SaveFile();
    const SavedGame saved = g.snapshot();
    EXPECT_EQ(saved.pieces.size(), 3u);
    if (f == Flavour::Bomb) {
      EXPECT_EQ(saved.bombs.size(), 1u);
    }
    const std::string path = savePath(g);
    // Let go only after the save, so the drop cannot change what was stored.
    w.world.host->release();

    // Tells the next opening of the screen to resume; that opening clears the flag again, as
    // checked below.
    mode::LoadGame_bool = true;
    w.engine().openScreen(block::kScreenName);
    w.step(3);
    auto& r = *w.game();
    EXPECT_FALSE(mode::LoadGame_bool);
    const SavedGame back = r.snapshot();
    EXPECT_EQ(back.score, saved.score);
    EXPECT_EQ(back.bombCounter, saved.bombCounter);
    EXPECT_EQ(back.cells, saved.cells);
    // Bombs are compared by number and value, not by position.
    EXPECT_EQ(back.bombs.size(), saved.bombs.size());
    for (size_t i = 0; i < back.bombs.size(); ++i)
      EXPECT_EQ(back.bombs[i].value, saved.bombs[i].value);
    std::set<std::pair<int, int>> taken;
    for (const auto& c : saved.cells) taken.insert({int(c.x), int(c.y)});
    // Checks the grid both ways: each saved cell is taken, and no other place is.
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        EXPECT_EQ(r.GridIsEmpty(x, y), !taken.count({x, y})) << x << "," << y;
    ASSERT_TRUE(offer(r).SpawnTetromino_02);
    EXPECT_EQ(offer(r).SpawnTetromino_02->name, "BL_Tet_O");
    EXPECT_FLOAT_EQ(offer(r).SpawnTetromino_02->localRotation, 90);
    EXPECT_NEAR(offer(r).SpawnTetromino_02->position().x, 4.25f, 1e-5);
    EXPECT_NEAR(offer(r).SpawnTetromino_02->position().y, -2.95f, 1e-5);
    ASSERT_TRUE(offer(r).SpawnTetromino_03);
    EXPECT_EQ(offer(r).SpawnTetromino_03->localScale.x, 0.5f) << "back in its slot at half size";
    // Below the board, so the piece that was held is neither placed nor left in mid-air.
    EXPECT_LT(offer(r).SpawnTetromino_03->position().y, -2.0f);
    EXPECT_GT(offer(r).movesCount, 1) << "the placement count ran on the restored board";
    EXPECT_TRUE(flow(r).BlockInGame_bool);
    EXPECT_EQ(progress(r).score, saved.score);
    w.step(20);
    EXPECT_EQ(r.offeredPieces().size(), 3u);
    (void)path;
  }
}

TEST_F(BlockTest, ADamagedFileStartsAfreshWithALogLine) {
  BlockWorld w;
  auto& g = w.open();
  const std::string path = savePath(g);
  SavedGame bad;
  bad.score = 900;
  // A valid cell ahead of the bad one: the empty board expected below shows that a refused file is
  // dropped whole, not restored up to the damage.
  bad.cells.push_back({1, 3, 3, 0.5f});
  bad.cells.push_back({1, 10, 3, 0.5f});  // off the board
  writeAll(path, block::encodeSavedGame(bad).bytes());
  mode::LoadGame_bool = true;
  w.engine().openScreen(block::kScreenName);
  w.step(10);
  auto& r = *w.game();
  EXPECT_EQ(progress(r).score, 0);
  EXPECT_TRUE(r.boardCells().empty());
  EXPECT_EQ(r.offeredPieces().size(), 3u);
  bool logged = false;
  for (const auto& line : w.engine().log().lines())
    logged = logged || line.find("starting afresh") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_TRUE(w.engine().data().exists(path)) << "the file is kept until a save replaces it";
}

// A board saved with no room for any offered piece ends once it is restored,
// in every flavour, as it would have after the move that made it so.
TEST_F(BlockTest, ARestoredBoardWithNoMovesEnds) {
  for (Flavour f : {Flavour::Plain, Flavour::Bomb, Flavour::Match3}) {
    SCOPED_TRACE(static_cast<int>(f));
    choose(f, Level::Classic);
    BlockWorld w;
    auto& g = w.open();
    w.step(2);
    w.leaveNoRoom();
    // No frame runs between filling the board and saving, so the end of the game has to be found
    // by the resumed screen.
    g.SaveFile();

    mode::LoadGame_bool = true;
    w.engine().openScreen(block::kScreenName);
    w.step(3);
    auto& r = *w.game();
    EXPECT_EQ(r.boardCells().size(), 50u);
    EXPECT_FALSE(flow(r).BlockInGame_bool);
    EXPECT_TRUE(flow(r).GameOver_No_More_Moves_Bool);
    EXPECT_TRUE(r.overlay.blocker->activeSelf());
    // The end shows on the board for a while before the GameOver screen opens; 11 seconds covers
    // that wait.
    w.seconds(11);
    EXPECT_EQ(w.engine().screen()->name(), "GameOver");
  }
}

TEST_F(BlockTest, ResumingWithoutAFileStartsAfresh) {
  BlockWorld w;
  // Set before the screen opens, since opening is what reads it. It is cleared even when there is
  // nothing to load, so a later opening does not try again.
  mode::LoadGame_bool = true;
  auto& g = w.open();
  EXPECT_FALSE(mode::LoadGame_bool);
  EXPECT_EQ(g.offeredPieces().size(), 3u);
  EXPECT_EQ(progress(g).score, 0);
}

}  // namespace
}  // namespace block_test
