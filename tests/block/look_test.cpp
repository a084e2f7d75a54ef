// What a held piece shows on the board as the software renderer draws it: the
// landing ghost where it would snap, and a glow over the lines it would
// complete. MORVANE_SHOTS=DIR also writes the frames there as PNGs to look at.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "block/landing_ghost.h"
#include "platform/sdl_renderer.h"
#include "tests/block/block_world.h"

namespace block_test {
namespace {

struct Shot {
  std::unique_ptr<platform::HeadlessVideo> video;
  std::vector<uint32_t> px;
  int width = 0, height = 0;

  void take(BlockWorld& w, const std::string& name) {
    if (!video) video = platform::HeadlessVideo::create(w.engine(), 540, 960);
    ASSERT_TRUE(video);
    w.step();
    video->renderer().readFrame(px, width, height);
    if (const char* dir = std::getenv("MORVANE_SHOTS"))
      video->renderer().screenshot(std::string(dir) + "/" + name + ".png");
  }
  uint32_t at(BlockWorld& w, eng::Vec3 world) {
    const eng::Vec2 p = w.toScreen(world);
    return px[static_cast<size_t>(p.y) * width + static_cast<size_t>(p.x)];
  }
};

// Holds piece with its origin over the board point `origin` (the lift kept).
void holdOver(BlockWorld& w, eng::Object* piece, eng::Vec2 origin) {
  eng::Host& h = *w.world.host;
  const eng::Vec2 home = w.toScreen(piece->position());
  h.press(home);
  w.step();
  const eng::Vec3 lifted = piece->position();
  const eng::Vec3 pointer = w.toWorld(home);
  h.move(w.toScreen({origin.x - (lifted.x - pointer.x), origin.y - (lifted.y - pointer.y), 0}));
  w.step(2);
}

TEST_F(BlockTest, HeldPieceShowsItsGhostAndTheLinesItWouldComplete) {
  BlockWorld w;
  w.open();
  w.fillRow(0, {8, 9});
  auto* piece = w.setPiece(2, "BL_Tet_I_2", {3});
  w.step();
  Shot shot;
  shot.take(w, "block_before_hold");
  const uint32_t emptyBefore = shot.at(w, {8, 0, 0});
  const uint32_t filledBefore = shot.at(w, {3, 0, 0});
  const uint32_t elsewhere = shot.at(w, {3, 6, 0});

  holdOver(w, piece, {8, 0});
  auto* ghost = w.screen().findComponent<block::LandingGhost>();
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->shown());
  EXPECT_EQ(ghost->cells(), (std::vector<eng::Vec2>{{8, 0}, {9, 0}}));
  EXPECT_EQ(ghost->fullRows(), (std::vector<int>{0}));
  EXPECT_TRUE(ghost->fullColumns().empty());
  shot.take(w, "block_ghost_and_glow");
  EXPECT_NE(shot.at(w, {8, 0, 0}), emptyBefore) << "the ghost shows on the cell it would take";
  EXPECT_NE(shot.at(w, {3, 0, 0}), filledBefore) << "the row it would complete glows";
  EXPECT_EQ(shot.at(w, {3, 6, 0}), elsewhere) << "other rows stay as they were";

  // Over a taken cell the ghost turns red, over the board's cells, and no line glows.
  w.world.host->move(w.toScreen(eng::Vec3{3, 0 - 3.5f, 0}));
  w.step(2);
  EXPECT_TRUE(ghost->shown());
  EXPECT_FALSE(ghost->fits());
  EXPECT_TRUE(ghost->fullRows().empty());
  w.world.host->release();
  w.step(2);
  EXPECT_FALSE(ghost->shown()) << "gone once the piece is let go";
}

// Lifted, a piece goes over everything of the game, the score panel included;
// home again, it is drawn with the board.
TEST_F(BlockTest, ALiftedPieceIsDrawnOverTheScorePanel) {
  BlockWorld w;
  w.open();
  auto* piece = w.setPiece(1, "BL_Tet_I_2", {3});
  w.step();
  eng::Object* panel = w.screen().find("scoreUI_gr");
  ASSERT_NE(panel, nullptr);
  const eng::Vec3 over = w.toWorld(w.screen().toScreen(*panel));
  Shot shot;
  shot.take(w, "block_panel_alone");
  const uint32_t alone = shot.at(w, over);
  holdOver(w, piece, over.xy());
  shot.take(w, "block_piece_over_panel");
  EXPECT_NE(shot.at(w, over), alone) << "the held piece hides the panel under it";
  w.world.host->release();  // off the board: it glides home
  w.seconds(block::BlockTetromino::kGlideSeconds + 0.05);
  shot.take(w, "block_piece_home");
  EXPECT_EQ(shot.at(w, over), alone);
  for (eng::Object* cell : piece->children())
    EXPECT_LT(cell->getComponent<eng::SpriteRenderer>()->sortingOrder, eng::kOverUiOrder);
}

}  // namespace
}  // namespace block_test
