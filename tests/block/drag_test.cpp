// Dragging: pick-up, following the finger, landing snapped to the board or
// flying back home.

#include <functional>

#include "tests/block/block_world.h"

namespace block_test {
namespace {

TEST_F(BlockTest, PressLiftsThePieceAboveItsHomeAtFullSize) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  auto* piece = w.setPiece(1, "BL_Tet_J");
  EXPECT_NEAR(piece->position().x, 1.3f, 1e-5);
  EXPECT_NEAR(piece->position().y, -2.95f, 1e-5);
  w.world.host->press(w.toScreen(piece->position()));
  w.step();
  EXPECT_NEAR(piece->position().x, 1.3f, 1e-4);
  // The lift is 3.5 units: from the home at -2.95 the piece goes to -2.95 + 3.5 = 0.55, while x
  // stays the same.
  EXPECT_NEAR(piece->position().y, 0.55f, 1e-4);
  EXPECT_FLOAT_EQ(piece->position().z, -1);
  EXPECT_EQ(piece->localScale, (eng::Vec3{1, 1, 1}));
  // The piece grows to full size, but its cells shrink to 0.85 while it is held; a piece sent home
  // has them back at 1.
  for (auto* c : piece->children()) EXPECT_FLOAT_EQ(c->localScale.x, 0.85f);
  // It keeps its lift while it follows the finger.
  const eng::Vec3 before = piece->position();
  // The finger sits 3.5 below the lifted piece, so the lift comes off before the move of (2, 1) is
  // added; the piece must then shift by that same (2, 1).
  const eng::Vec3 finger = w.toWorld(w.toScreen(before)) - eng::Vec3{0, 3.5f, 0};
  w.world.host->move(w.toScreen(finger + eng::Vec3{2, 1, 0}));
  w.step();
  EXPECT_NEAR(piece->position().x, before.x + 2, 0.05);
  EXPECT_NEAR(piece->position().y, before.y + 1, 0.05);
  w.step(2);
  EXPECT_EQ(w.countSound("Block_Pick"), 1);
  (void)g;
}

// A landing takes the nearest whole cell on each axis, uses the piece up, scores and refills the
// slot.
TEST_F(BlockTest, ReleaseLandsThePieceSnappedToTheCellsUnderIt) {
  BlockWorld w;
  auto& g = w.open();
  auto* piece = w.setPiece(2, "BL_Tet_T", {4});
  // Both values lie just beside the half: 4.49 rounds down to 4 and 6.51 up to 7, which gives the
  // origin (4, 7).
  w.drag(piece, {4.49f, 6.51f});
  // T: (-1, 0), (0, 0), (1, 0), (0, -1) around the origin (4, 7).
  for (auto [x, y] : {std::pair{3, 7}, {4, 7}, {5, 7}, {4, 6}}) {
    auto* cell = g.GetTransformAtGridPosition({float(x), float(y)});
    ASSERT_NE(cell, nullptr) << x << "," << y;
    EXPECT_EQ(cell->name, "block_pole");
    EXPECT_EQ(cell->position(), (eng::Vec3{float(x), float(y), 0.5f}));
    EXPECT_EQ(cell->getComponent<gamekit::BlockMinoIndex>()->minoIndex, 4);
    EXPECT_EQ(cell->getComponent<eng::SpriteRenderer>()->sprite, "cell_4");
  }
  EXPECT_EQ(g.boardCells().size(), 4u);
  int glows = 0;  // the warm-up copy behind the board aside
  for (auto* o : w.screen().findAll("Bl_block_glow(Clone)")) glows += o->position().z == 0.25f;
  EXPECT_EQ(glows, 4);
  // A placement that completes no line scores 15.
  EXPECT_EQ(progress(g).score, 15);
  w.step();
  EXPECT_NE(offer(g).SpawnTetromino_02.get(), nullptr) << "the emptied slot is refilled";
  // Only the address of the old piece is compared; the landing used the piece up, so it must not
  // be read here.
  EXPECT_NE(offer(g).SpawnTetromino_02.get(), piece);
  EXPECT_EQ(g.offeredPieces().size(), 3u);
}

TEST_F(BlockTest, ADropThatDoesNotFitReturnsHomeWithTheBadMoveSound) {
  struct Case {
    eng::Vec2 at;
    const char* why;
  };
  // An x of 9.6 rounds to 10, one past the last column 9; at (2, 2) the two-cell piece also covers
  // the taken (3, 2); a y of -2 lies below row 0.
  const Case cases[] = {{{9.6f, 4}, "a cell off the board"},
                        {{2, 2}, "a cell on a taken cell"},
                        {{4.5f, -2.0f}, "over the slots"}};
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    sound::SoundController::isSound = true;
    w.addCell(3, 2);
    auto* piece = w.setPiece(1, "BL_Tet_I_2");
    const eng::Vec3 home = piece->position();
    w.drag(piece, c.at);
    // The return takes kGlideSeconds; checked sooner, the piece would still be on its way and the
    // exact comparison with home would fail.
    w.seconds(block::BlockTetromino::kGlideSeconds + 0.05);  // it glides home
    EXPECT_EQ(piece->position(), home) << c.why;
    EXPECT_EQ(piece->localScale, (eng::Vec3{0.5f, 0.5f, 0.5f})) << c.why;
    for (auto* cell : piece->children()) EXPECT_FLOAT_EQ(cell->localScale.x, 1) << c.why;
    EXPECT_EQ(progress(g).score, 0) << c.why;
    EXPECT_EQ(g.boardCells().size(), 1u) << c.why;
    EXPECT_EQ(offer(g).SpawnTetromino_01.get(), piece) << c.why;
    EXPECT_EQ(w.countSound("Block_BadMove"), 1) << c.why;
    EXPECT_EQ(w.countSound("Block_Move"), 0) << c.why;
    // And it can be picked up again.
    w.drag(piece, {6, 6});
    EXPECT_EQ(g.boardCells().size(), 3u) << c.why;
  }
}

}  // namespace
}  // namespace block_test

namespace block_test {
namespace {

// The options menu (Escape), focus going or the app pausing while a piece is
// held: the piece goes home and the release that follows places nothing.
TEST_F(BlockTest, AnInterruptionSendsAHeldPieceHome) {
  using T = eng::InputEvent::Type;
  struct Case {
    const char* why;
    std::function<void(eng::Host&)> interrupt;
  };
  const Case cases[] = {
      {"escape opens the menu", [](eng::Host& h) { h.keyTap(eng::Key::Escape); }},
      {"focus lost", [](eng::Host& h) { h.app(T::FocusLost); }},
      {"app paused", [](eng::Host& h) { h.app(T::AppPause); }},
  };
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    w.seconds(3);  // past the grace time after the start
    auto* piece = w.setPiece(2, "BL_Tet_T", {4});
    const eng::Vec3 home = piece->position();
    eng::Host& h = *w.world.host;
    h.press(w.toScreen(piece->position()));
    w.step();
    // With the lift of 3.5, a finger at (4, 3.5) holds the T over (4, 7), where it fits an empty
    // board, so a release that still counted would place four cells and score.
    h.move(w.toScreen(eng::Vec3{4, 7 - 3.5f, 0}));
    w.step(2);
    ASSERT_TRUE(piece->getComponent<block::BlockTetromino>()->held()) << c.why;
    c.interrupt(h);
    // One frame has to be enough here: an interruption puts the piece home at once, without the
    // glide that follows a failed drop.
    w.step();
    EXPECT_FALSE(piece->getComponent<block::BlockTetromino>()->held()) << c.why;
    EXPECT_EQ(piece->position(), home) << c.why;
    EXPECT_EQ(piece->localScale, (eng::Vec3{0.5f, 0.5f, 0.5f})) << c.why;
    h.release();
    w.step(2);
    EXPECT_EQ(piece->position(), home) << c.why;
    EXPECT_EQ(g.boardCells().size(), 0u) << c.why;
    EXPECT_EQ(progress(g).score, 0) << c.why;
    EXPECT_EQ(g.offeredPieces().size(), 3u) << c.why;
  }
}

}  // namespace
}  // namespace block_test
