// A bot plays whole games of every variant with seeded random drags and
// checks on every frame that the grid and the board cells agree.
// MORVANE_SOAK=1 plays longer.

#include <cstdlib>
#include <random>
#include <set>

#include "shell/start_game_controller.h"
#include "tests/block/block_world.h"

namespace block_test {
namespace {

using block::BlockInGame;

// Every grid entry is a live board cell at its rounded place, no cell is held
// twice, every live board cell is held, and no more than three pieces wait.
void checkBoard(BlockInGame& g, const std::string& where) {
  std::set<const eng::Object*> held;
  ASSERT_EQ(g.grid.size(), 10u) << where;
  for (int x = 0; x < 10; ++x) {
    ASSERT_EQ(g.grid[x].size(), 10u) << where;
    for (int y = 0; y < 10; ++y) {
      eng::Object* e = g.grid[x][y].get();
      if (!e) continue;
      ASSERT_FALSE(e->destroyed()) << where;
      ASSERT_EQ(e->parent(), g.tetromino_Pole_gr.get()) << where;
      ASSERT_TRUE(held.insert(e).second) << "one cell on two places, " << where;
      const eng::Vec2 r = BlockInGame::Round(e->position().xy());
      ASSERT_EQ(r.x, x) << where;
      ASSERT_EQ(r.y, y) << where;
    }
  }
  for (eng::Object* cell : g.boardCells())
    ASSERT_TRUE(held.count(cell)) << "cell missing from the grid, " << where;
  ASSERT_LE(g.offeredPieces().size(), 3u) << where;
  for (eng::Object* b : g.bombs()) {
    const eng::Vec2 r = BlockInGame::Round(b->position().xy());
    ASSERT_TRUE(g.CheckIsInsideGrid(r)) << where;
  }
}

TEST_F(BlockTest, BotPlaysWholeGamesInEveryVariant) {
  const bool soak = std::getenv("MORVANE_SOAK") != nullptr;
  const int framesPerVariant = soak ? 60000 : 2400;
  const Flavour flavours[] = {Flavour::Plain, Flavour::Bomb, Flavour::Match3};
  const Level levels[] = {Level::Classic, Level::Easy, Level::Hard};
  int variant = 0, gamesEnded = 0;
  for (Flavour f : flavours) {
    const Level d = levels[variant % 3];
    choose(f, d);
    BlockWorld w(100 + static_cast<uint64_t>(variant));
    std::mt19937 rng(static_cast<unsigned>(7 + variant));
    w.open();
    ++variant;
    int frame = 0, placements = 0;
    auto stepChecked = [&](int n) {
      for (int i = 0; i < n; ++i, ++frame) {
        w.step();
        if (w.screen().name() != block::kScreenName) return;
        checkBoard(*w.game(), "frame " + std::to_string(frame));
        if (::testing::Test::HasFatalFailure()) return;
      }
    };
    while (frame < framesPerVariant && !::testing::Test::HasFatalFailure()) {
      if (w.screen().name() != block::kScreenName) {
        ++gamesEnded;
        w.engine().openScreen(block::kScreenName);
        stepChecked(10);
        continue;
      }
      auto& g = *w.game();
      auto pieces = g.offeredPieces();
      if (pieces.empty() || !g.BlockInGame_bool) {
        stepChecked(10);
        continue;
      }
      eng::Object* piece = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(rng)];
      // Mostly aim at a place that fits; now and then anywhere, even off the board.
      eng::Vec2 target{float(std::uniform_int_distribution<int>(-1, 10)(rng)),
                       float(std::uniform_int_distribution<int>(-1, 10)(rng))};
      if (std::uniform_int_distribution<int>(0, 9)(rng) < 8) {
        const eng::Vec3 home = piece->position();
        const eng::Vec3 scale = piece->localScale;
        piece->localScale = {1, 1, 1};
        std::vector<eng::Vec2> fits;
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 10; ++x) {
            piece->setPosition({float(x), float(y), 0});
            if (g.CheckIsValidPosition(*piece)) fits.push_back({float(x), float(y)});
          }
        piece->setPosition(home);
        piece->localScale = scale;
        if (!fits.empty())
          target = fits[std::uniform_int_distribution<size_t>(0, fits.size() - 1)(rng)];
      }
      w.drag(piece, target);
      frame += 3;
      ++placements;
      // Sometimes the app goes to the background mid-game: save, then resume.
      if (placements % 17 == 0 && w.screen().name() == block::kScreenName &&
          w.game()->BlockInGame_bool) {
        w.game()->SaveFile();
        shell::StartGameController::LoadGame_bool = true;
        w.engine().openScreen(block::kScreenName);
      }
      stepChecked(std::uniform_int_distribution<int>(1, 40)(rng));
    }
  }
  EXPECT_GT(gamesEnded, 0) << "at least one game played to its end";
}

}  // namespace
}  // namespace block_test
