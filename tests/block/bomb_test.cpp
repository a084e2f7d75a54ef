// Bombs: one every fifth placement on an occupied cell, counted down by every
// placement, defused by a sweep of their line, ending the game at zero.

#include <algorithm>

#include "tests/block/block_world.h"

namespace block_test {
namespace {

class BombTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    choose(Flavour::Bomb, Level::Classic);
  }
};

// Drops an I_1 on the n-th of a set of places that never complete a line.
void placeNth(BlockWorld& w, int n) {
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {float((n % 5) * 2), float((n / 5) * 2)});
  w.seconds(0.6);  // the countdown runs 0.5 s after the placement
}

std::vector<int> bombValues(block::BlockInGame& g) {
  std::vector<int> out;
  for (auto* b : g.bombs()) out.push_back(b->getComponent<block::BombCountDown>()->CountDownValue);
  return out;
}

TEST_F(BombTest, AFifthPlacementMakesABombThatExplodesAtZero) {
  struct Case {
    Level level;
    int explodesOn;
  };
  for (const Case c : {Case{Level::Classic, 14}, Case{Level::Easy, 16}}) {
    choose(Flavour::Bomb, c.level);
    BlockWorld w;
    auto& g = w.open();
    sound::SoundController::isSound = true;
    for (int n = 1; n < c.explodesOn; ++n) {
      placeNth(w, n);
      if (n < 5) {
        EXPECT_TRUE(g.bombs().empty());
      }
      if (n == 5) {
        ASSERT_EQ(bombValues(g), std::vector<int>{bombGame(g).bomb_start_CountDownValue - 1});
        auto* bomb = g.bombs()[0];
        auto* label = bomb->findChild("CountDownValueHud")->getComponent<eng::TextLabel>();
        EXPECT_EQ(label->text, std::to_string(bombGame(g).bomb_start_CountDownValue - 1));
        EXPECT_NE(g.GetTransformAtGridPosition(bomb->position().xy()), nullptr)
            << "on an occupied cell";
        EXPECT_EQ(w.countSound("Block_BombSpawn"), 1);
      }
      if (n == 10) {
        const int start = bombGame(g).bomb_start_CountDownValue;
        EXPECT_EQ(bombValues(g), (std::vector<int>{start - 6, start - 1}));
      }
      ASSERT_TRUE(flow(g).BlockInGame_bool) << "placement " << n;
    }
    EXPECT_EQ(bombValues(g)[0], 1);
    auto* first = g.bombs()[0];
    const eng::Vec2 cell = first->position().xy();
    // The last count switches the offer off for 0.5 s, then the bomb goes off.
    auto* piece = w.setPiece(1, "BL_Tet_I_1");
    w.drag(piece, {9, 9});
    EXPECT_FALSE(offer(g).SpawnTetromino_02->getComponent<eng::BoxCollider>()->enabled());
    w.seconds(0.55);
    EXPECT_FALSE(flow(g).BlockInGame_bool);
    EXPECT_TRUE(flow(g).GameOver_Bomb_Blow_Bool);
    EXPECT_TRUE(g.overlay.blocker->activeSelf());
    const eng::Vec3 camera = w.screen().camera().position;
    std::vector<eng::Vec3> cells;
    for (auto* o : g.boardCells()) cells.push_back(o->position());
    w.seconds(0.5);
    EXPECT_TRUE(g.bombs().size() < 2u || g.bombs()[0] != first);
    EXPECT_EQ(g.GetTransformAtGridPosition(cell), nullptr) << "the bomb takes its cell";
    EXPECT_GE(w.countSound("Block_BombExplode"), 1);
    // The blast over the burst, and a shake of the camera only: every cell
    // that is left stays where it was.
    ASSERT_FALSE(w.screen().findAll("Bomb_Blast(Clone)").empty());
    EXPECT_NE(w.screen().camera().position, camera);
    for (auto* o : g.boardCells())
      EXPECT_NE(std::find(cells.begin(), cells.end(), o->position()), cells.end());
    w.seconds(0.9);
    EXPECT_EQ(w.screen().camera().position, camera) << "the shake is over and undone";
    EXPECT_TRUE(w.screen().findAll("Bomb_Blast(Clone)").empty());
    EXPECT_FALSE(g.sign_bomb_blow->activeSelf()) << "the sign keeps its time";
    w.seconds(0.1);
    EXPECT_TRUE(g.sign_bomb_blow->activeSelf());
    EXPECT_FALSE(g.sign_no_more_moves->activeSelf());
    w.seconds(9);
    EXPECT_EQ(w.screen().name(), "GameOver");
  }
}

TEST_F(BombTest, SweepingTheBombsLineDefusesItAndTheGameGoesOn) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  for (int n = 1; n <= 5; ++n) placeNth(w, n);
  ASSERT_EQ(g.bombs().size(), 1u);
  const eng::Vec2 at = g.bombs()[0]->position().xy();
  const int y = int(at.y);
  // Complete the bomb's row.
  for (int x = 0; x < 10; ++x)
    if (x != 9 && g.GridIsEmpty(x, y)) w.addCell(x, y);
  if (!g.GridIsEmpty(9, y)) FAIL() << "the test needs (9, y) free";
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {9, float(y)});
  w.seconds(1);
  EXPECT_TRUE(g.bombs().empty());
  EXPECT_EQ(w.countSound("Block_BombExplode"), 1);
  EXPECT_NE(w.screen().find("Bomb_Particles(Clone)"), nullptr);
  EXPECT_TRUE(flow(g).BlockInGame_bool);
}

// A bomb at 1 goes off during the countdown of a placement; a second placement
// made while that countdown waits sweeps another bomb away. The countdown goes
// on past the swept bomb and the game still ends by the explosion.
TEST_F(BombTest, ABombSweptWhileTheExplosionWaitsIsSkipped) {
  BlockWorld w;
  auto& g = w.open();
  auto bombAt = [&](int x, int y, int value) {
    w.addCell(x, y);
    auto* b = w.screen().instantiate("prefab/bomb_gr", {float(x), float(y), 0}, 0,
                                     bombGame(g).canvas_bomb_pole_gr.get());
    b->getComponent<block::BombCountDown>()->CountDownValue = value;
    return eng::Ref<eng::Object>(b);
  };
  const auto first = bombAt(0, 0, 1);
  // Row 2 runs left to right: the cell at x 9 is swept last, after the countdown.
  const auto second = bombAt(9, 2, 5);
  w.fillRow(4, {9});
  w.fillRow(2, {0, 9});
  // First placement completes row 4; its countdown is due 0.5 s later.
  w.drag(w.setPiece(1, "BL_Tet_I_1"), {9, 4});
  w.seconds(0.33);  // the sweep is done and the offer is back on
  w.drag(w.setPiece(2, "BL_Tet_I_1"), {0, 2});
  ASSERT_TRUE(second) << "swept only after the countdown has started";
  w.seconds(1.2);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(flow(g).GameOver_Bomb_Blow_Bool);
  EXPECT_FALSE(flow(g).BlockInGame_bool);
  w.seconds(10);
  EXPECT_EQ(w.screen().name(), "GameOver");
}

TEST_F(BombTest, NoBombWhenEveryOccupiedCellCarriesOne) {
  BlockWorld w;
  auto& g = w.open();
  for (int n = 1; n <= 5; ++n) {
    if (n == 5) {
      // Only the cell of this placement is free of a bomb: give it one too.
      auto* piece = w.setPiece(1, "BL_Tet_I_1");
      w.drag(piece, {float((n % 5) * 2), float((n / 5) * 2)});
      for (auto* cell : g.boardCells()) {
        auto* b = w.screen().instantiate("prefab/bomb_gr", cell->position() * 1.0f, 0,
                                         bombGame(g).canvas_bomb_pole_gr.get());
        b->setPosition({cell->position().x, cell->position().y, 0});
        b->getComponent<block::BombCountDown>()->CountDownValue = 50;
      }
      w.seconds(0.6);
    } else {
      placeNth(w, n);
    }
  }
  EXPECT_EQ(g.bombs().size(), g.boardCells().size()) << "no new bomb";
  EXPECT_EQ(bombGame(g).movesCountForBomb, 0);
}

// A bomb reaching zero while the menu is open: the end closes the menu and
// "GameOver" follows.
TEST_F(BombTest, ABombAtZeroWithTheMenuOpenStillReachesGameOver) {
  BlockWorld w;
  auto& g = w.open();
  for (int n = 1; n < 14; ++n) placeNth(w, n);
  ASSERT_EQ(bombValues(g)[0], 1);
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {9, 9});  // the last count: the bomb goes off 0.5 s later
  w.world.host->key(eng::Key::Escape, true);
  w.step();
  w.world.host->key(eng::Key::Escape, false);
  ASSERT_TRUE(g.overlay.menu->activeSelf());
  w.seconds(0.55);
  ASSERT_FALSE(flow(g).BlockInGame_bool);
  EXPECT_TRUE(flow(g).GameOver_Bomb_Blow_Bool);
  EXPECT_FALSE(g.overlay.menu->activeSelf());
  w.seconds(10.4);
  EXPECT_EQ(w.screen().name(), "GameOver");
}

// A finger holding a piece when the bomb goes off: the end sends the piece home,
// and lifting the finger over free cells places and scores nothing.
TEST_F(BombTest, APieceHeldWhenTheBombGoesOffIsNotPlacedAfterTheEnd) {
  BlockWorld w;
  auto& g = w.open();
  for (int n = 1; n < 14; ++n) placeNth(w, n);
  auto* last = w.setPiece(1, "BL_Tet_I_1");
  w.drag(last, {9, 9});  // the last count: the bomb goes off 0.5 s later
  auto* held = w.setPiece(2, "BL_Tet_I_1");
  const eng::Vec3 home = held->position();
  w.world.host->press(w.toScreen(home));
  w.step();
  ASSERT_TRUE(held->getComponent<block::BlockTetromino>()->held());
  const eng::Vec3 grip = held->position() - w.toWorld(w.toScreen(home));
  w.seconds(0.55);
  ASSERT_FALSE(flow(g).BlockInGame_bool);
  const int score = progress(g).score;
  const size_t cells = g.boardCells().size();
  w.world.host->move(w.toScreen({1 - grip.x, 7 - grip.y, 0}));
  w.step();
  w.world.host->release();
  w.step();
  EXPECT_EQ(progress(g).score, score);
  EXPECT_EQ(g.boardCells().size(), cells);
  EXPECT_EQ(held->position(), home);
  w.seconds(10.4);
  EXPECT_EQ(w.screen().name(), "GameOver");
}

}  // namespace
}  // namespace block_test

namespace block_test {
namespace {

// At three or less a bomb's picture beats over a red glow and its number is
// red; above, it stays as made. Its transform never changes, so the rules see the same bomb.
TEST_F(BombTest, AnUrgentBombBeatsAndTurnsRed) {
  for (int value : {4, 3, 1}) {
    BlockWorld w;
    auto& g = w.open();
    w.addCell(4, 4);
    auto* b = w.screen().instantiate("prefab/bomb_gr", {4, 4, 0}, 0,
                                     bombGame(g).canvas_bomb_pole_gr.get());
    auto* count = b->getComponent<block::BombCountDown>();
    count->CountDownValue = value;
    count->showValue();
    auto* picture = b->getComponent<eng::SpriteRenderer>();
    auto* label = count->CountDownValueHud->getComponent<eng::TextLabel>();
    const eng::Vec2 made = picture->size;
    const eng::Color ink = label->color;
    const eng::Vec3 scale = b->localScale;
    auto* glow = count->alarm->getComponent<eng::SpriteRenderer>();
    float widest = made.x, brightest = 0;
    for (int f = 0; f < 40; ++f) {
      w.step();
      widest = std::max(widest, picture->size.x);
      brightest = std::max(brightest, glow->color.a);
      EXPECT_EQ(b->localScale, scale) << value;
    }
    const bool urgent = value <= block::BombCountDown::kUrgentAt;
    EXPECT_EQ(widest > made.x * 1.05f, urgent) << value;
    EXPECT_EQ(brightest > 0.5f, urgent) << value << ": the red glow under it";
    EXPECT_EQ(label->color.r > 0.8f && label->color.g < 0.3f, urgent) << value;
    if (!urgent) {
      EXPECT_EQ(label->color.r, ink.r) << value;
    }
  }
}

}  // namespace
}  // namespace block_test
