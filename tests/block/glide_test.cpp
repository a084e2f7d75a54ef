// A bad drop glides the piece back to its slot at the slot's size: it can be
// caught on the way, follows a tray that moves, and whatever interrupts the
// glide (the menu, a stopped game clock, a save) leaves it in its slot.

#include <functional>

#include "block/save_data.h"
#include "mode/mode.h"
#include "tests/block/block_world.h"

namespace block_test {
namespace {

using block::BlockTetromino;

BlockTetromino& handler(eng::Object* piece) {
  return *piece->getComponent<BlockTetromino>();
}

// Drops piece with its origin at `at`, over a taken cell, and steps the frame
// the glide starts on.
void badDrop(BlockWorld& w, eng::Object* piece, eng::Vec2 at) {
  w.addCell(static_cast<int>(at.x), static_cast<int>(at.y));
  w.drag(piece, at);
}

TEST_F(BlockTest, ABadDropGlidesHomeAndCanBeCaughtOnTheWay) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  auto* piece = w.setPiece(1, "BL_Tet_I_2");
  const eng::Vec3 home = piece->position();
  badDrop(w, piece, {5, 6});
  ASSERT_TRUE(handler(piece).gliding());
  EXPECT_EQ(piece->localScale, (eng::Vec3{0.5f, 0.5f, 0.5f})) << "at the slot's size at once";
  // On its way: below the drop, above home, and lower every frame.
  float last = piece->position().y;
  EXPECT_GT(last, home.y + 1);
  for (int f = 0; f < 4; ++f) {
    w.step();
    EXPECT_LT(piece->position().y, last);
    last = piece->position().y;
  }
  EXPECT_GT(last, home.y + 0.5f);
  EXPECT_EQ(w.countSound("Block_BadMove"), 1);

  // Caught where it is: lifted from there, not from its slot.
  const eng::Vec3 caught = piece->position();
  w.world.host->press(w.toScreen(caught));
  w.step();
  EXPECT_TRUE(handler(piece).held());
  EXPECT_FALSE(handler(piece).gliding());
  EXPECT_NEAR(piece->position().x, caught.x, 1e-4);
  EXPECT_NEAR(piece->position().y, caught.y + BlockTetromino::kLift, 1e-4);
  w.step(20);
  EXPECT_NEAR(piece->position().y, caught.y + BlockTetromino::kLift, 1e-4) << "the glide is over";
  // And it lands where the finger takes it.
  const eng::Vec3 pointer = w.toWorld(w.toScreen(caught));
  const eng::Vec3 lifted = piece->position();
  w.world.host->move(w.toScreen({2 - (lifted.x - pointer.x), 8 - (lifted.y - pointer.y), 0}));
  w.step();
  w.world.host->release();
  w.step();
  EXPECT_FALSE(g.GridIsEmpty(2, 8));
  EXPECT_FALSE(g.GridIsEmpty(3, 8));
  EXPECT_EQ(progress(g).score, 15);

  // Left alone, a glide ends exactly in the slot.
  auto* other = w.setPiece(2, "BL_Tet_T");
  const eng::Vec3 otherHome = other->position();
  badDrop(w, other, {7, 2});
  EXPECT_TRUE(handler(other).gliding());
  w.seconds(BlockTetromino::kGlideSeconds + 0.05);
  EXPECT_FALSE(handler(other).gliding());
  EXPECT_EQ(other->position(), otherHome);
}

// What may happen while a piece glides home; each leaves it in its slot,
// placing nothing.
TEST_F(BlockTest, AGlideInterruptedEndsInTheSlotAsItIsNow) {
  struct Case {
    const char* what;
    std::function<void(BlockWorld&)> interrupt;
    double after;  // seconds until it must be home
  };
  const Case cases[] = {
      {"the menu opens", [](BlockWorld& w) { w.world.host->keyTap(eng::Key::Escape); }, 0},
      {"the app pauses", [](BlockWorld& w) { w.world.host->app(eng::InputEvent::Type::AppPause); },
       0},
      {"the game clock stops", [](BlockWorld& w) { w.engine().time().timeScale = 0; },
       BlockTetromino::kGlideSeconds},
      {"the window grows taller (the tray moves down)",
       [](BlockWorld& w) { w.world.host->window(540, 1080); }, BlockTetromino::kGlideSeconds},
      {"the window grows taller still", [](BlockWorld& w) { w.world.host->window(540, 1170); },
       BlockTetromino::kGlideSeconds},
  };
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    w.seconds(2);  // past the grace time after the start
    auto* piece = w.setPiece(3, "BL_Tet_I_2");
    const eng::Vec3 slot{offer(g).SpawnTetrominoPosition_03.x, offer(g).SpawnTetrominoPosition_03.y,
                         0};
    const eng::Vec3 nudge = piece->position() - slot;  // the centring offset
    badDrop(w, piece, {4, 4});
    w.step(2);
    ASSERT_TRUE(handler(piece).gliding()) << c.what;
    c.interrupt(w);
    w.step();
    if (c.after > 0) w.seconds(c.after);
    w.engine().time().timeScale = 1;
    const eng::Vec3 slotNow{offer(g).SpawnTetrominoPosition_03.x,
                            offer(g).SpawnTetrominoPosition_03.y, 0};
    const bool resized = w.engine().display().height != 960;
    EXPECT_EQ(slotNow != slot, resized) << c.what << ": the tray moved with the new size";
    EXPECT_FALSE(handler(piece).gliding()) << c.what;
    EXPECT_EQ(piece->position(), slotNow + nudge) << c.what;
    EXPECT_EQ(handler(piece).spawnPosition, slotNow + nudge) << c.what;
    EXPECT_EQ(piece->localScale, (eng::Vec3{0.5f, 0.5f, 0.5f})) << c.what;
    EXPECT_EQ(g.boardCells().size(), 1u) << c.what << ": only the cell it was dropped on";
    EXPECT_EQ(progress(g).score, 0) << c.what;
    EXPECT_EQ(offer(g).SpawnTetromino_03.get(), piece) << c.what;
    w.seconds(0.5);
    EXPECT_EQ(g.offeredPieces().size(), 3u) << c.what;
  }
}

// A save while a piece glides (the app sent to the background by the system
// without a pause first, or the bot's own saves) stores it in its slot, and a
// refill's offer check does not take it for a stray piece.
TEST_F(BlockTest, ASaveDuringAGlideStoresThePieceInItsSlot) {
  BlockWorld w;
  auto& g = w.open();
  auto* placed = w.setPiece(1, "BL_Tet_I_1");
  w.drag(placed, {0, 0});  // a placement: the refill's offer check runs 0.15 s later
  auto* piece = offer(g).SpawnTetromino_02.get();
  ASSERT_NE(piece, nullptr);
  const std::string name = piece->name;
  const eng::Vec3 home = piece->position();
  w.step(5);
  badDrop(w, piece, {5, 9});  // released from the top, just before that check
  ASSERT_TRUE(handler(piece).gliding());
  ASSERT_GT(piece->position().y, 5);
  g.SaveFile();
  std::string error;
  const auto saved = block::decodeSavedGame(readAll(savePath(g)), {}, error);
  ASSERT_TRUE(saved) << error;
  bool found = false;
  for (const block::SavedPiece& p : saved->pieces)
    if (p.name == name && p.x == home.x && p.y == home.y) found = true;
  EXPECT_TRUE(found) << "stored where it rests, not mid-air";
  w.seconds(0.3);
  ASSERT_EQ(offer(g).SpawnTetromino_02.get(), piece) << "not removed as a stray piece";
  EXPECT_EQ(piece->position(), home);

  mode::LoadGame_bool = true;
  w.engine().openScreen(block::kScreenName);
  w.step(3);
  auto& r = *w.game();
  ASSERT_TRUE(offer(r).SpawnTetromino_02);
  EXPECT_EQ(offer(r).SpawnTetromino_02->name, name);
  EXPECT_EQ(offer(r).SpawnTetromino_02->position(), home);
  EXPECT_EQ(r.boardCells().size(), 2u);
}

}  // namespace
}  // namespace block_test
