// Block without a pointer: a slot chosen with Left and Right, the piece picked
// up with Return (a pad's A), moved cell by cell over the board with the
// landing ghost under it, and dropped through the piece's own release.

#include <cmath>

#include "block/block_key_play.h"
#include "block/landing_ghost.h"
#include "tests/block/block_world.h"

namespace block_test {
namespace {

block::BlockKeyPlay& keys(BlockWorld& w) {
  return *w.screen().findComponent<block::BlockKeyPlay>();
}
block::LandingGhost& ghost(BlockWorld& w) {
  return *w.screen().findComponent<block::LandingGhost>();
}

TEST_F(BlockTest, KeysPickMoveAndDropAPieceWhereItsGhostShows) {
  BlockWorld w;
  auto& g = w.open();
  auto* piece = w.setPiece(2, "BL_Tet_T", {4});
  w.step();
  EXPECT_EQ(keys(w).selected, 0);
  w.world.host->keyTap(eng::Key::Right);
  EXPECT_EQ(keys(w).selected, 1);
  ASSERT_TRUE(keys(w).marker);
  EXPECT_TRUE(keys(w).marker->activeSelf());

  w.world.host->padTap(eng::PadButton::A);  // pick up onto the board's middle
  auto* handler = piece->getComponent<block::BlockTetromino>();
  EXPECT_TRUE(handler->held());
  EXPECT_FALSE(keys(w).marker->activeSelf());
  ASSERT_TRUE(ghost(w).shown());
  w.world.host->keyTap(eng::Key::Left);
  w.world.host->padTap(eng::PadButton::DpadUp);
  // T: (-1, 0), (0, 0), (1, 0), (0, -1) around the origin, now (3, 6).
  const std::vector<eng::Vec2> expected = {{2, 6}, {3, 6}, {4, 6}, {3, 5}};
  EXPECT_EQ(ghost(w).cells(), expected);

  w.world.host->keyTap(eng::Key::Return);
  EXPECT_FALSE(ghost(w).shown());
  for (const eng::Vec2& c : expected) {
    auto* cell = g.GetTransformAtGridPosition(c);
    ASSERT_NE(cell, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(cell->getComponent<eng::SpriteRenderer>()->sprite, "cell_4");
  }
  EXPECT_EQ(g.boardCells().size(), 4u);
}

TEST_F(BlockTest, KeyDropWhereThePieceDoesNotFitShakesItSendsItHomeAndTheMenuPutsItBack) {
  sound::SoundController::isSound = true;
  BlockWorld w;
  auto& g = w.open();
  auto* piece = w.setPiece(1, "BL_Tet_T", {4});
  w.step();
  auto* handler = piece->getComponent<block::BlockTetromino>();
  const eng::Vec3 home = handler->spawnPosition;
  w.addCell(4, 5);  // under the piece's middle when picked up
  w.world.host->keyTap(eng::Key::Return);
  EXPECT_TRUE(handler->held());
  // It does not fit there: the ghost shows where it would go, in red, and no line.
  ASSERT_TRUE(ghost(w).shown());
  EXPECT_FALSE(ghost(w).fits());
  EXPECT_EQ(ghost(w).cells().size(), 4u);
  EXPECT_TRUE(ghost(w).fullRows().empty());
  const eng::Vec3 dropped = piece->position();
  w.world.host->keyTap(eng::Key::Return);
  EXPECT_FALSE(handler->held());
  EXPECT_FALSE(ghost(w).shown());
  EXPECT_TRUE(handler->shaking()) << "a short shake where it was let go";
  EXPECT_FALSE(handler->gliding());
  EXPECT_NEAR(piece->position().y, dropped.y, 1e-4);
  EXPECT_LE(std::fabs(piece->position().x - dropped.x), block::BlockTetromino::kShakeWidth);
  EXPECT_EQ(w.countSound("Block_BadMove"), 1);
  w.seconds(block::BlockTetromino::kShakeSeconds + 0.02);
  EXPECT_FALSE(handler->shaking());
  EXPECT_TRUE(handler->gliding());
  w.seconds(block::BlockTetromino::kGlideSeconds + 0.05);
  EXPECT_EQ(piece->position(), home);
  EXPECT_EQ(g.boardCells().size(), 1u);

  // Picked up again, then Escape opens the menu: the piece goes home, and the
  // keys move the menu's focus rather than the piece.
  w.world.host->keyTap(eng::Key::Return);
  EXPECT_TRUE(handler->held());
  w.world.host->keyTap(eng::Key::Escape);
  w.step();
  EXPECT_TRUE(g.optionsMenuOpen());
  EXPECT_FALSE(handler->held());
  EXPECT_EQ(piece->position(), home);
  w.world.host->keyTap(eng::Key::Down);
  EXPECT_TRUE(w.engine().focus().visible());
  EXPECT_FALSE(handler->held());
}

// The slot marker is for players of the keys or the pad: hidden until they
// are used on the screen, hidden again by a press of the pointer. Shown, it
// keeps clear of the bottom banner (170 canvas units high) in every band.
TEST_F(BlockTest, TheSlotMarkerShowsForKeysOnlyAndClearOfTheBanner) {
  BlockWorld w;
  w.open();
  auto& marker = *keys(w).marker;
  eng::Host& h = *w.world.host;
  w.step(5);
  EXPECT_FALSE(marker.activeSelf()) << "not for a player who has not used the keys";
  h.keyTap(eng::Key::Right);
  EXPECT_TRUE(marker.activeSelf());
  h.press({270, 300});
  w.step();
  h.release();
  w.step();
  EXPECT_FALSE(marker.activeSelf()) << "the pointer was used";
  h.padTap(eng::PadButton::DpadLeft);
  EXPECT_TRUE(marker.activeSelf()) << "the pad counts as keys";

  for (const eng::Display d :
       {eng::Display{540, 960}, eng::Display{1080, 2160}, eng::Display{1080, 2340},
        eng::Display{600, 1000}, eng::Display{1536, 2048}, eng::Display{1280, 720}}) {
    BlockWorld b(1, d);
    b.open();
    for (int slot = 0; slot < 3; ++slot) {
      b.world.host->keyTap(slot == 0 ? eng::Key::Tab : eng::Key::Right);
      auto& m = *keys(b).marker;
      ASSERT_TRUE(m.activeSelf()) << d.width << "x" << d.height;
      const float half = m.getComponent<eng::SpriteRenderer>()->size.y / 2;
      const float bottom = b.toScreen(m.position() - eng::Vec3{0, half, 0}).y;
      const float banner = 170 * std::min(d.width / 1080.0f, d.height / 1920.0f);
      EXPECT_LT(bottom, d.height - banner - 4) << d.width << "x" << d.height << " slot " << slot;
    }
  }
}

}  // namespace
}  // namespace block_test
