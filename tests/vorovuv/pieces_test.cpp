// Piece data and supply: difficulty columns, spawn and preview positions.

#include <algorithm>
#include <map>
#include <set>

#include "tests/vorovuv/vorovuv_world.h"

namespace vorovuv_test {
namespace {

// A difficulty with the number of different shapes it must offer and the names that must not turn
// up.
struct Column {
  Level level;
  int size;
  std::vector<std::string> excluded;
};

class PieceColumns : public VorovUvTest, public ::testing::WithParamInterface<Column> {};

TEST_P(PieceColumns, OfferEveryRowEquallyAndNeverTheExcludedShapes) {
  const Column& col = GetParam();
  setDifficulty(col.level);
  VorovUvWorld w(7);
  auto& game = w.open();
  std::map<std::string, int> seen;
  // The number of draws grows with the column, so the expected count is 400 for each shape
  // whatever the size: 4000 draws over 10 shapes, or 8000 over 20.
  const int draws = 400 * col.size;
  for (int i = 0; i < draws; ++i) ++seen[game.GetRandomTetromino()];
  // Together with the even counts below this also rules out a shape listed twice, which would turn
  // up about twice as often as the rest.
  EXPECT_EQ(static_cast<int>(seen.size()), col.size);
  for (const auto& [path, n] : seen) {
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix. It has to hold before the prefix is cut off below.
    ASSERT_EQ(path.rfind(vorovuv::kPiecePathPrefix, 0), 0u) << path;
    const std::string name = path.substr(std::string(vorovuv::kPiecePathPrefix).size());
    EXPECT_NE(vorovuv::findPieceShape(name), nullptr) << name;
    EXPECT_EQ(std::count(col.excluded.begin(), col.excluded.end(), name), 0) << name;
    // The spread of such a count is about 20, so 100 either way allows for chance but not for an
    // uneven draw.
    EXPECT_NEAR(n, 400, 100) << name;  // uniform over the column's rows
  }
}

const std::vector<std::string> kBigAndOdd = {"BL_Tet_J_big", "BL_Tet_L_big", "BL_Tet_S_big",
                                             "BL_Tet_Z_big", "BL_Tet_T_big", "BL_Tet_U",
                                             "BL_Tet_X"};
// Both lists are taken by value, so the shared one stays as it is for the next column.
std::vector<std::string> plus(std::vector<std::string> a, std::vector<std::string> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, PieceColumns,
    ::testing::Values(Column{Level::Classic, 10,
                             plus(kBigAndOdd, {"BL_Tet_S", "BL_Tet_Z", "BL_Tet_T"})},
                      Column{Level::Easy, 14, plus(kBigAndOdd, {"BL_Tet_O_3"})},
                      Column{Level::Hard, 20, {"BL_Tet_O_L", "BL_Tet_O_J"}}));

TEST(PieceTable, EveryOfferedShapeSpawnsInsideTheWellAndCentresInThePreview) {
  // A set, because the difficulties share shapes and each needs checking only once.
  std::set<std::string> names;
  for (auto col : {vorovuv::classicPieces(), vorovuv::easyPieces(), vorovuv::hardPieces()})
    for (const char* n : col) names.insert(n);
  for (const std::string& name : names) {
    const auto* shape = vorovuv::findPieceShape(name);
    ASSERT_NE(shape, nullptr) << name;
    vorovuv::Offset2 spawn{0, 0}, preview{0, 0};
    vorovuv::fallingOffset(name, spawn);
    vorovuv::previewOffset(name, preview);
    // Start values beyond any cell, so the first cell replaces them all. The extremes then give
    // the middle of the shape: cells from x 0 to 1 have it at 0.5, so the preview must shift by
    // -3.5.
    int minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (auto c : shape->cells) {
      // Pieces spawn at (4, 0) plus their own offset, and each cell has to land within columns 0
      // to 9 and rows 0 to 13.
      const float x = 4 + spawn.x + c.x, y = 0 + spawn.y + c.y;
      EXPECT_TRUE(x >= 0 && x <= 9 && y >= 0 && y <= 13) << name;
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // The preview offset (in 7× piece units) moves the shape's middle onto the origin.
    EXPECT_FLOAT_EQ((minX + maxX) * 0.5f * 7 + preview.x, 0) << name;
    EXPECT_FLOAT_EQ((minY + maxY) * 0.5f * 7 + preview.y, 0) << name;
  }
}

TEST_F(VorovUvTest, FirstSpawnDrawsPieceAndPreviewLaterSpawnsPromoteThePreview) {
  VorovUvWorld w;
  auto& game = w.open();
  auto* first = w.waitForPiece();
  ASSERT_NE(first, nullptr);
  eng::Object* preview = well(game).previewTetromino.get();
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(&first->object(), preview);
  EXPECT_TRUE(flow(game).gameStarted);
  // Kept to show later that the preview brings its colours along when it becomes the falling
  // piece.
  std::vector<int> previewColors;
  for (auto* c : preview->children())
    previewColors.push_back(c->getComponent<gamekit::BlockMinoIndex>()->minoIndex);
  for (int c : previewColors) EXPECT_TRUE(c >= 1 && c <= 4);

  // Land the first piece at once: the next spawn moves the waiting preview in.
  int top = -99;
  for (auto c : vorovuv::findPieceShape(first->object().name)->cells) top = std::max(top, c.y);
  // Puts the foremost cell in row 13: with a top of 1 the piece goes to y 12. The next move has no
  // row left and must land it.
  first->object().localPosition.y = static_cast<float>(13 - top);  // against the top row
  first->movedImmediateVertical = false;
  first->MoveUp();
  ASSERT_TRUE(first->landed);
  vorovuv::VorovUvTetromino* second = nullptr;
  for (int i = 0; i < 600 && !second; ++i) {
    w.step();
    auto* t = w.activePiece();
    // The first piece may still be reported for a while, so only a different one ends the wait.
    if (t && t != first) second = t;
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(&second->object(), preview);
  // The promoted object changes parent and drops its enlarged preview size, for itself and for its
  // cells.
  EXPECT_EQ(second->object().parent(), well(game).tetromino_Falling_gr.get());
  EXPECT_EQ(second->object().localScale, (eng::Vec3{1, 1, 1}));
  std::vector<int> colors;
  for (auto* c : second->object().children()) {
    colors.push_back(c->getComponent<gamekit::BlockMinoIndex>()->minoIndex);
    EXPECT_EQ(c->localScale, (eng::Vec3{1, 1, 1}));
  }
  EXPECT_EQ(colors, previewColors);
  vorovuv::Offset2 off{0, 0};
  vorovuv::fallingOffset(preview->name, off);
  EXPECT_EQ(second->object().position().x, 4 + off.x);
  // The preview place must already hold another object, since its former one is now in play.
  EXPECT_NE(well(game).previewTetromino.get(), preview);  // one new draw for the preview
}

}  // namespace
}  // namespace vorovuv_test
