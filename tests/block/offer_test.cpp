// The piece offer: which pieces each variant and difficulty draws, their
// colours, rotation, centring and grow-in, and the placement count.

#include <map>
#include <set>

#include "tests/block/block_world.h"

namespace block_test {
namespace {

using block::BlockInGame;

TEST_F(BlockTest, EachVariantAndDifficultyDrawsFromItsOwnColumn) {
  struct Case {
    Flavour f;
    Level d;
    // Rows of the column, repeats included: a name listed more often is drawn more often.
    size_t rows;
    const char* only;  // a name this column alone holds among the cases, or none
  };
  const Case cases[] = {
      {Flavour::Plain, Level::Classic, 11, "BL_Tet_O_3"},
      {Flavour::Bomb, Level::Classic, 11, "BL_Tet_O_3"},
      {Flavour::Plain, Level::Easy, 13, nullptr},
      {Flavour::Bomb, Level::Easy, 13, nullptr},
      {Flavour::Plain, Level::Hard, 15, nullptr},
      {Flavour::Bomb, Level::Hard, 18, nullptr},
      {Flavour::Match3, Level::Classic, 11, nullptr},
      {Flavour::Match3, Level::Easy, 22, nullptr},
      {Flavour::Match3, Level::Hard, 24, nullptr},
  };
  for (const Case& c : cases) {
    choose(c.f, c.d);
    BlockWorld w;
    auto& g = w.open();
    // The cast needs the test's Level values to match mode::Difficulty number for number.
    const auto rows = block::offerRows(block::offerColumn(
        c.f == Flavour::Match3, c.f == Flavour::Bomb, static_cast<mode::Difficulty>(c.d)));
    ASSERT_EQ(rows.size(), c.rows);
    std::map<std::string, int> expected, drawn;
    for (const char* n : rows) ++expected[n];
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++drawn[g.GetRandomTetromino()];
    // With 4000 draws even a name holding one row of 24 is practically certain to turn up, so a
    // smaller count means a row that cannot be drawn.
    ASSERT_EQ(drawn.size(), expected.size()) << "every row can come up, nothing else";
    for (auto& [name, n] : expected) {
      // A name that was never drawn reads as 0 here and fails, since the smallest share wanted,
      // 1/24 or about 0.042, is above the tolerance of 0.03. The tolerance is still several times
      // the random spread of 4000 draws.
      const double share = double(drawn[name]) / draws, want = double(n) / double(c.rows);
      EXPECT_NEAR(share, want, 0.03) << name;
    }
  }
  // Match3 Hard: "BL_Tet_I_1" fills 5 of its 24 rows.
  const auto m3 = block::offerRows(block::OfferColumn::Match3Hard);
  EXPECT_EQ(std::count_if(m3.begin(), m3.end(),
                          [](const char* n) { return std::string(n) == "BL_Tet_I_1"; }),
            5);
}

TEST_F(BlockTest, PlainPiecesHaveOneColourAndMatch3CellsTheirOwn) {
  for (Flavour f : {Flavour::Plain, Flavour::Match3}) {
    choose(f, Level::Classic);
    BlockWorld w;
    auto& g = w.open();
    std::set<int> seen;
    bool mixed = false;
    for (int i = 0; i < 300; ++i) {
      // Made without a parent and destroyed again below, so the offer's own slots are not touched.
      auto* piece = w.screen().instantiate(block::templatePath("BL_Tet_O_3"), {}, 0, nullptr);
      g.GetRandomMinoForTetromino(*piece);
      std::set<int> inPiece;
      for (auto* c : piece->children()) {
        const int idx = c->getComponent<gamekit::BlockMinoIndex>()->minoIndex;
        inPiece.insert(idx);
        seen.insert(idx);
        EXPECT_EQ(c->getComponent<eng::SpriteRenderer>()->sprite, "cell_" + std::to_string(idx));
      }
      // One piece with two different indices is enough to show that cells are coloured one by one;
      // for the plain variant this must stay false over all 300.
      mixed = mixed || inPiece.size() > 1;
      w.screen().destroy(piece);
    }
    w.step();
    const int top = f == Flavour::Match3 ? 5 : 9;  // a pool of 10 pictures
    // Lowest 1, highest top and top different values together mean that every index from 1 to top
    // came up, and 0 did not.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), top);
    EXPECT_EQ(seen.size(), size_t(top));
    EXPECT_EQ(mixed, f == Flavour::Match3);
  }
}

TEST_F(BlockTest, OneRefillSharesItsRotationAndCentresEachPiece) {
  std::set<int> rotations;
  // A refill has a single rotation, so it takes several seeds to see all four; the seeds are
  // fixed, which keeps the result repeatable.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    BlockWorld w(seed);
    auto& g = w.open();
    const auto pieces = g.offeredPieces();
    ASSERT_EQ(pieces.size(), 3u);
    for (auto* p : pieces) {
      // N counts quarter turns: 3 stands for 270 degrees, and the three pieces of a refill share
      // it.
      EXPECT_FLOAT_EQ(p->localRotation, float(offer(g).N * 90));
      EXPECT_EQ(p->localScale, (eng::Vec3{0.5f, 0.5f, 0.5f}));
      for (auto* c : p->children())
        EXPECT_FLOAT_EQ(c->rotation(), 0.0f) << "cell pictures stay upright";
      EXPECT_TRUE(p->getComponent<block::BlockTetromino>()->enabled());
    }
    rotations.insert(offer(g).N);
  }
  EXPECT_EQ(rotations.size(), 4u);

  struct Case {
    const char* name;
    float angle;
    eng::Vec2 at;  // in slot 2, default slot positions
  };
  // The pieces start at the slot's centre, (4.5, -3.2), and shift by 0.25, half a cell at half
  // size, along each axis where they would sit off centre. The O at 90 degrees moves on both axes
  // to (4.25, -2.95), the J only up, and the X not at all.
  const Case cases[] = {{"BL_Tet_O", 90, {4.25f, -2.95f}},
                        {"BL_Tet_J", 0, {4.5f, -2.95f}},
                        {"BL_Tet_I_4", 270, {4.5f, -2.95f}},
                        {"BL_Tet_X", 180, {4.5f, -3.2f}}};
  BlockWorld w;
  auto& g = w.open();
  for (const Case& c : cases) {
    auto* p = w.screen().instantiate(block::templatePath(c.name), {4.5f, -3.2f, 0}, c.angle,
                                     offer(g).tetromino_Spawn_gr.get());
    p->name = c.name;
    g.RePositionSpawnInstance(p);
    EXPECT_NEAR(p->position().x, c.at.x, 1e-5) << c.name;
    EXPECT_NEAR(p->position().y, c.at.y, 1e-5) << c.name;
  }
}

TEST_F(BlockTest, NewPiecesGrowInOverSixFramesBeforeTheyCanBeTouched) {
  BlockWorld w;
  auto& g = w.open();
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {5, 5});
  // The refill runs on the next frame; its piece then grows for six frames.
  std::vector<float> scales;
  // Frames on which the slot is still empty add no sample, so the first entry is the new piece's
  // first visible frame.
  for (int i = 0; i < 9; ++i) {
    if (offer(g).SpawnTetromino_01) {
      auto* p = offer(g).SpawnTetromino_01.get();
      scales.push_back(p->localScale.x);
      // The sixth sample is already at the full 0.5, yet the collider is still off; it is on by
      // the end of the loop.
      if (scales.size() <= 6) {
        EXPECT_FALSE(p->getComponent<eng::BoxCollider>()->enabled());
      }
    }
    w.step();
  }
  // Guards the indexing below, which reads seven samples.
  ASSERT_GE(scales.size(), 7u);
  const float want[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f};
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(scales[i], want[i], 1e-5) << i;
  EXPECT_TRUE(offer(g).SpawnTetromino_01->getComponent<eng::BoxCollider>()->enabled());
}

// The count is the number of (piece, cell) pairs at which a piece fits.
TEST_F(BlockTest, PlacementCountSumsFittingPlacesOverThePieces) {
  BlockWorld w;
  auto& g = w.open();
  w.clearOffer();
  w.setPiece(1, "BL_Tet_I_1");
  w.setPiece(2, "BL_Tet_O");
  w.setPiece(3, "BL_Tet_I_5");
  w.screen()
      .find("BlockInGame")
      ->getComponent<BlockInGame>()
      ->startRoutine(g.CheckSpawnInstances_Coroutine());
  w.step();
  // On an empty 10 by 10 board the single cell fits 100 places, the 2 by 2 square 9 * 9 = 81, and
  // the flat five 6 columns by 10 rows = 60. Pieces are counted only in the rotation they have, or
  // the five would add another 60.
  EXPECT_EQ(offer(g).movesCount, 100 + 81 + 60);
  // Their slots and scales are as before.
  EXPECT_EQ(offer(g).SpawnTetromino_02->localScale.x, 0.5f);
  // The slot's -3.2 plus the 0.25 of centring: the count has not left the piece moved.
  EXPECT_NEAR(offer(g).SpawnTetromino_02->position().y, -2.95f, 1e-5);
}

TEST_F(BlockTest, NothingFittingEndsTheGameAndOnePlaceKeepsItGoing) {
  for (bool onePlace : {false, true}) {
    BlockWorld w;
    auto& g = w.open();
    w.clearOffer();
    // A full board but for (4, 5), and (5, 5) too: a flat I_2 fits there only.
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if (!(y == 5 && (x == 4 || (onePlace && x == 5)))) w.addCell(x, y);
    // The O and the X need more than two free cells, so the count rests on the I_2 alone: 1 with
    // both cells open, 0 with one.
    w.setPiece(1, "BL_Tet_I_2");
    w.setPiece(2, "BL_Tet_O");
    w.setPiece(3, "BL_Tet_X");
    g.startRoutine(g.CheckSpawnInstances_Coroutine());
    w.step();
    EXPECT_EQ(offer(g).movesCount, onePlace ? 1 : 0);
    EXPECT_EQ(flow(g).BlockInGame_bool, onePlace);
    // The blocker covers the screen exactly when the game has ended.
    EXPECT_EQ(g.overlay.blocker->activeSelf(), !onePlace);
  }
}

}  // namespace
}  // namespace block_test
