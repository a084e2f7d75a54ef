// A bot plays whole games of every variant with seeded random drags and
// checks on every frame that the grid and the board cells agree.
// MORVANE_SOAK=1 plays longer.

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "mode/mode.h"
#include "screens/options_menu.h"
#include "tests/block/block_world.h"
#include "tests/support/bot_replays.h"

namespace block_test {
namespace {

using block::BlockInGame;

// Every grid entry is a live board cell at its rounded place, no cell is held
// twice, every live board cell is held, and no more than three pieces wait.
void checkBoard(BlockInGame& g, const std::string& where) {
  std::set<const eng::Object*> held;
  ASSERT_EQ(board(g).grid.size(), 10u) << where;
  for (int x = 0; x < 10; ++x) {
    ASSERT_EQ(board(g).grid[x].size(), 10u) << where;
    for (int y = 0; y < 10; ++y) {
      eng::Object* e = board(g).grid[x][y].get();
      if (!e) continue;
      ASSERT_FALSE(e->destroyed()) << where;
      ASSERT_EQ(e->parent(), board(g).tetromino_Pole_gr.get()) << where;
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

// Frames the bot waits after a placement: often none or a few, while that
// placement's sweeps, removals and bomb countdown are still running; often
// into the gap between a sweep's end and the countdown 0.5 s after the
// placement; now and then longer.
int pauseFrames(std::mt19937& rng) {
  switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
    case 0:
      return std::uniform_int_distribution<int>(0, 3)(rng);
    case 1:
      return std::uniform_int_distribution<int>(16, 30)(rng);
    default:
      return std::uniform_int_distribution<int>(1, 40)(rng);
  }
}

// The offered pieces that can be picked up now.
std::vector<eng::Object*> readyPieces(BlockInGame& g) {
  std::vector<eng::Object*> out;
  for (eng::Object* p : g.offeredPieces())
    if (const auto* c = p->getComponent<eng::BoxCollider>(); c && c->enabled()) out.push_back(p);
  return out;
}

// The rows and columns the piece, where it stands, would fill, as the cells
// they sweep.
std::set<std::pair<int, int>> sweptCells(const BlockInGame& g, const eng::Object& piece) {
  std::set<std::pair<int, int>> cells, swept;
  for (const eng::Object* c : piece.children()) {
    const eng::Vec2 r = BlockInGame::Round(c->position().xy());
    cells.insert({int(r.x), int(r.y)});
  }
  auto taken = [&](int x, int y) { return cells.count({x, y}) || !g.GridIsEmpty(x, y); };
  for (const auto& [cx, cy] : cells) {
    bool row = true, column = true;
    for (int i = 0; i < 10; ++i) {
      row = row && taken(i, cy);
      column = column && taken(cx, i);
    }
    for (int i = 0; i < 10; ++i) {
      if (row) swept.insert({i, cy});
      if (column) swept.insert({cx, i});
    }
  }
  return swept;
}

bool completesALine(const BlockInGame& g, const eng::Object& piece) {
  return !sweptCells(g, piece).empty();
}

bool sweepsABomb(const BlockInGame& g, const eng::Object& piece) {
  const auto swept = sweptCells(g, piece);
  for (const eng::Object* b : g.bombs()) {
    const eng::Vec2 r = BlockInGame::Round(b->position().xy());
    if (swept.count({int(r.x), int(r.y)})) return true;
  }
  return false;
}

struct BotRun {
  int games = 0, placements = 0, overlapping = 0, interruptions = 0;
};

// One variant's bot on a world of its own, for that many frames. interrupt:
// now and then, mostly just after a placement (its sweeps and bomb countdown
// still running), the app is paused and resumed or the options menu is opened
// and closed again a few frames later.
BotRun play(Flavour f, Level d, uint64_t seed, unsigned rngSeed, int frames, const char* name,
            bool interrupt = false) {
  choose(f, d);
  BlockWorld w(seed);
  testing_support::BotReplays replays(w.engine(), name);
  std::mt19937 rng(rngSeed);
  w.open();
  BotRun run;
  int frame = 0, drags = 0, lastPlacement = -1000;
  auto stepChecked = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      w.step();
      if (w.screen().name() != block::kScreenName) return;
      checkBoard(*w.game(), "frame " + std::to_string(frame));
      if (::testing::Test::HasFatalFailure()) return;
    }
  };
  while (frame < frames && !::testing::Test::HasFatalFailure()) {
    if (w.screen().name() != block::kScreenName) {
      ++run.games;
      w.engine().openScreen(block::kScreenName);
      stepChecked(10);
      continue;
    }
    auto& g = *w.game();
    if (!flow(g).BlockInGame_bool) {
      stepChecked(10);
      continue;
    }
    // A piece as soon as one can be picked up, even mid-sweep.
    const auto pieces = readyPieces(g);
    if (pieces.empty()) {
      stepChecked(1);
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
      std::vector<eng::Vec2> fits, completing, defusing;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
          piece->setPosition({float(x), float(y), 0});
          if (!g.CheckIsValidPosition(*piece)) continue;
          fits.push_back({float(x), float(y)});
          if (!completesALine(g, *piece)) continue;
          completing.push_back(fits.back());
          if (sweepsABomb(g, *piece)) defusing.push_back(fits.back());
        }
      piece->setPosition(home);
      piece->localScale = scale;
      // Lines are what sweep cells and bombs away under running routines;
      // like a player, the bot goes for the lines that clear a bomb.
      if (!completing.empty() && std::uniform_int_distribution<int>(0, 1)(rng) == 0)
        fits = defusing.empty() ? completing : defusing;
      if (!fits.empty())
        target = fits[std::uniform_int_distribution<size_t>(0, fits.size() - 1)(rng)];
    }
    const eng::Ref<eng::Object> dragged = piece;
    w.drag(piece, target);
    frame += 3;
    ++drags;
    if (!dragged || dragged->destroyed()) {  // placed: the piece is used up
      ++run.placements;
      // Within the previous placement's countdown and sweeps.
      if (frame - lastPlacement < 30) ++run.overlapping;
      lastPlacement = frame;
    }
    // Sometimes the app goes to the background mid-game: save, then resume.
    if (drags % 17 == 0 && w.screen().name() == block::kScreenName &&
        flow(*w.game()).BlockInGame_bool) {
      w.game()->SaveFile();
      mode::LoadGame_bool = true;
      w.engine().openScreen(block::kScreenName);
    }
    if (interrupt && w.screen().name() == block::kScreenName && flow(*w.game()).BlockInGame_bool &&
        w.screen().clock() > 0.5 && std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
      // The app to the background and back (the game saves), or the menu
      // opened and closed a few frames later.
      const bool byApp = std::uniform_int_distribution<int>(0, 1)(rng) == 0;
      if (byApp)
        w.world.host->app(eng::InputEvent::Type::AppPause);
      else
        EXPECT_TRUE(w.world.host->tap(screens::kOptionsButtonName)) << "frame " << frame;
      w.step();
      if (byApp) w.world.host->app(eng::InputEvent::Type::AppResume);
      w.step(std::uniform_int_distribution<int>(0, 40)(rng));
      if (!byApp && std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
        w.world.host->keyTap(eng::Key::Escape);
      } else if (!byApp) {
        // Only a game that ended with the placement just made keeps the menu shut.
        const bool closed = w.world.host->tap(screens::kCloseButtonName);
        EXPECT_TRUE(closed || w.screen().name() != block::kScreenName ||
                    !flow(*w.game()).BlockInGame_bool)
            << "frame " << frame;
      }
      stepChecked(1);
      ++run.interruptions;
    }
    stepChecked(pauseFrames(rng));
  }
  return run;
}

const Flavour kFlavours[] = {Flavour::Plain, Flavour::Bomb, Flavour::Match3};
const char* kFlavourNames[] = {"Block", "Block Bomb", "Block Match3"};
const char* kReplayNames[] = {"block", "block-bomb", "block-match3"};
const Level kLevels[] = {Level::Classic, Level::Easy, Level::Hard};

TEST_F(BlockTest, BotPlaysWholeGamesInEveryVariant) {
  const bool soak = std::getenv("MORVANE_SOAK") != nullptr;
  const int framesPerVariant = soak ? 60000 : 6000;
  for (int variant = 0; variant < 3 && !HasFatalFailure(); ++variant) {
    const BotRun run =
        play(kFlavours[variant], kLevels[variant % 3], 100 + static_cast<uint64_t>(variant),
             static_cast<unsigned>(7 + variant), framesPerVariant, kReplayNames[variant]);
    std::cout << "Block bot: " << run.games << " games of " << kFlavourNames[variant] << ", "
              << run.placements << " placements, " << run.overlapping
              << " while the previous one was still being resolved\n";
    EXPECT_GT(run.games, 0) << kFlavourNames[variant] << ": a game played to its end";
    EXPECT_GT(run.overlapping, run.placements / 10) << kFlavourNames[variant];
  }
}

// Short games of every variant, paused and with the options menu opened
// mid-sweep and mid-countdown. With MORVANE_REPLAY_ALL=1 they are kept as
// replay files, which tests/cli/bot_replays.sh plays again in the app.
TEST_F(BlockTest, BotGamesForReplays) {
  const bool soak = std::getenv("MORVANE_SOAK") != nullptr;
  for (int variant = 0; variant < 3 && !HasFatalFailure(); ++variant) {
    const BotRun run =
        play(kFlavours[variant], kLevels[(variant + 1) % 3], 300 + static_cast<uint64_t>(variant),
             static_cast<unsigned>(31 + variant), soak ? 30000 : 600, kReplayNames[variant],
             /*interrupt=*/true);
    EXPECT_GT(run.interruptions, 0) << kFlavourNames[variant];
  }
}

}  // namespace
}  // namespace block_test
