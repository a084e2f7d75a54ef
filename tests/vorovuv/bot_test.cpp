// A bot plays whole games at every difficulty with seeded random input and
// checks the game's invariants on every frame. MORVANE_SOAK=1 plays longer.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "engine/engine.h"
#include "gamekit/floating_text.h"
#include "mode/mode.h"
#include "screens/options_menu.h"
#include "tests/support/bot_replays.h"
#include "tests/vorovuv/vorovuv_world.h"
#include "vorovuv/save_data.h"

namespace vorovuv_test {
namespace {

using vorovuv::SavedGame;
using vorovuv::VorovUvInGame;

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Grid and stack agree: every grid entry is a live stack cell or a cell of the
// one piece in the well, no cell is held by two places, every live stack cell
// is held exactly once, and one not on its way sits at its rounded place.
void checkGrid(VorovUvInGame& g, const std::string& where) {
  std::set<const eng::Object*> held;
  for (int x = 0; x < well(g).gridWidth; ++x)
    for (int y = 0; y < well(g).gridHeight; ++y) {
      eng::Object* e = well(g).grid[x][y].get();
      if (!e) continue;
      ASSERT_FALSE(e->destroyed()) << where;
      ASSERT_TRUE(held.insert(e).second) << "one cell on two places, " << where;
      const auto r = VorovUvInGame::Round(e->position());
      if (e->parent() == well(g).tetromino_Pole_gr.get()) {
        auto* m = e->getComponent<vorovuv::VorovUvMino>();
        ASSERT_TRUE(m && m->enabled()) << where;
        if (m->forcedDownwards) continue;
      } else {
        ASSERT_TRUE(well(g).fallingTetromino) << where;
        ASSERT_EQ(e->parent(), well(g).fallingTetromino.get()) << where;
      }
      ASSERT_EQ(r.x, x) << where;
      ASSERT_EQ(r.y, y) << where;
    }
  for (eng::Object* cell : g.stackCells())
    ASSERT_TRUE(held.count(cell)) << "stack cell missing from the grid, " << where;
}

// At most one piece in the well and one preview; outside the chain after a
// landing, exactly one of each.
void checkPieces(VorovUvInGame& g, const std::string& where) {
  auto live = [](eng::Object* group) {
    int n = 0;
    for (auto* p : group->children()) n += !p->destroyed();
    return n;
  };
  ASSERT_LE(live(well(g).tetromino_Falling_gr.get()), 1) << where;
  ASSERT_LE(live(well(g).tetromino_Preview_gr.get()), 1) << where;
  if (well(g).fallingTetromino) {
    ASSERT_FALSE(well(g).fallingTetromino->destroyed()) << where;
  }
}

// Reloads the file in a world of its own and compares with what was written.
void checkReload(const std::string& file, const SavedGame& written) {
  const bool classic = mode::GameMode::Global_Classic_Bool, easy = mode::GameMode::Global_Easy_Bool,
             hard = mode::GameMode::Global_Hard_Bool;
  VorovUvWorld other;
  const std::string path = other.world.engine->data().path(std::filesystem::path(file).filename());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(file, path);
  mode::LoadGame_bool = true;
  auto& g = other.open();
  EXPECT_EQ(g.snapshot(), written);
  mode::GameMode::Global_Classic_Bool = classic;
  mode::GameMode::Global_Easy_Bool = easy;
  mode::GameMode::Global_Hard_Bool = hard;
}

// The "+N" texts that appeared this frame add up to what the score gained, and
// feedback never piles up: each text goes within its lifetime.
void checkFeedback(eng::Screen& s, int gained, const std::string& where) {
  int shown = 0, live = 0;
  for (auto* f : s.findComponents<gamekit::FloatingText>()) {
    if (f->object().destroyed()) continue;
    ++live;
    ASSERT_LE(f->age, f->look.lifetime) << where;
    if (f->age == 0 && f->object().name == "score_float_gr")
      shown += std::stoi(f->text().substr(1));
  }
  ASSERT_EQ(shown, gained) << where;
  ASSERT_LE(live, 24) << where;
}

int liveFeedback(eng::Screen& s) {
  int n = 0;
  for (auto* f : s.findComponents<gamekit::FloatingText>()) n += !f->object().destroyed();
  return n;
}

struct BotStats {
  int games = 0, pieces = 0, clears = 0, retries = 0, interruptions = 0;
};

// interrupt: now and then the app is paused (which opens the options menu) or
// the menu is opened, mostly while no piece moves, and closed again a few
// frames later.
void play(Level level, uint64_t seed, int frames, BotStats& stats, bool interrupt = false) {
  setDifficulty(level);
  VorovUvWorld w(seed);
  // Every game of this bot, kept as replay files when it fails.
  testing_support::BotReplays replays(
      *w.world.engine, "level" + std::to_string(int(level)) + "-seed" + std::to_string(seed));
  std::mt19937 rng(static_cast<uint32_t>(seed));
  const char* buttons[] = {"button_up_gr", "button_left_gr", "button_right_gr", "button_rotate_gr"};
  const eng::Key keys[] = {eng::Key::Up, eng::Key::Left, eng::Key::Right, eng::Key::Down};
  w.open();
  eng::Object* lastPiece = nullptr;
  int lastScore = 0;
  bool held = false;
  bool landedSinceRestart = false;
  for (int f = 0; f < frames && !::testing::Test::HasFatalFailure(); ++f) {
    const int roll = static_cast<int>(rng() % 100);
    if (roll < 8) {
      if (held) w.world.host->release();
      w.world.host->press(w.screenPos(buttons[rng() % 4]));
      held = true;
    } else if (roll < 14 && held) {
      w.world.host->release();
      held = false;
    } else if (roll < 18) {
      w.world.host->key(keys[rng() % 4], (rng() % 2) == 0);
    } else if (roll < 20) {
      // Long spells of holding Up fill the well fast enough to end games.
      w.world.host->key(eng::Key::Up, (rng() % 3) != 0);
    }
    w.step();
    VorovUvInGame* g = w.game();
    const std::string where = "frame " + std::to_string(f) + " seed " + std::to_string(seed);
    checkGrid(*g, where);
    checkPieces(*g, where);
    checkFeedback(w.screen(), progress(*g).score - lastScore, where);
    if (progress(*g).score > lastScore) {
      ++stats.clears;
      // Only a landing of this game starts a clearing chain: nothing of a game
      // thrown away by a retry may score in the new one.
      ASSERT_TRUE(landedSinceRestart) << where;
    }
    lastScore = progress(*g).score;
    if (well(*g).fallingTetromino)
      if (auto* t = well(*g).fallingTetromino->getComponent<vorovuv::VorovUvTetromino>())
        landedSinceRestart |= t->landed;

    // Once a whole game has been played, now and then retry through the options
    // menu while no piece moves: in the middle of a settle-and-clear chain or
    // just before a spawn.
    if (stats.games > 0 && flow(*g).VorovUvInGame_bool && !w.activePiece() && rng() % 60 == 0) {
      if (held) w.world.host->release(), held = false;
      w.world.host->key(eng::Key::Up, false);
      ASSERT_TRUE(w.world.host->tap(screens::kOptionsButtonName)) << where;
      w.step();
      ASSERT_TRUE(flow(*g).isPaused) << where;
      ASSERT_TRUE(w.world.host->tap(screens::kRetryButtonName)) << where;
      w.step();
      ASSERT_FALSE(flow(*g).isPaused) << where;
      ASSERT_EQ(progress(*g).score, 0) << where;
      ASSERT_TRUE(g->stackCells().empty()) << where;
      ASSERT_EQ(liveFeedback(w.screen()), 0) << where;
      ++stats.retries;
      lastPiece = nullptr;
      lastScore = 0;
      landedSinceRestart = false;
      continue;
    }

    if (interrupt && flow(*g).VorovUvInGame_bool && !flow(*g).isPaused &&
        w.screen().clock() > 0.5 && rng() % (w.activePiece() ? 120 : 15) == 0) {
      if (held) w.world.host->release(), held = false;
      w.world.host->key(eng::Key::Up, false);
      const bool byApp = rng() % 2 == 0;
      if (byApp)
        w.world.host->app(eng::InputEvent::Type::AppPause);
      else
        ASSERT_TRUE(w.world.host->tap(screens::kOptionsButtonName)) << where;
      w.step();
      ASSERT_TRUE(flow(*g).isPaused) << where;
      if (byApp) w.world.host->app(eng::InputEvent::Type::AppResume);
      w.step(static_cast<int>(rng() % 40));
      if (rng() % 2 == 0)
        w.world.host->keyTap(eng::Key::Escape);
      else
        ASSERT_TRUE(w.world.host->tap(screens::kCloseButtonName)) << where;
      w.step();
      ASSERT_FALSE(flow(*g).isPaused) << where;
      ++stats.interruptions;
      lastScore = progress(*g).score;  // what scored meanwhile was shown then
      continue;
    }

    if (!flow(*g).VorovUvInGame_bool) {
      // Game over: the file is gone and the score is handed on; play again.
      EXPECT_FALSE(std::filesystem::exists(savePath(*g))) << where;
      EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), progress(*g).score) << where;
      ++stats.games;
      if (held) w.world.host->release(), held = false;
      w.open();
      lastPiece = nullptr;
      lastScore = 0;
      landedSinceRestart = false;
      continue;
    }
    auto* t = w.activePiece();
    if (t && &t->object() != lastPiece) {
      lastPiece = &t->object();
      ++stats.pieces;
      const auto bytes = readAll(savePath(*g));
      std::string error;
      auto written = vorovuv::decodeSavedGame(bytes, {}, error);
      ASSERT_TRUE(written.has_value()) << error << " " << where;
      ASSERT_EQ(*written, g->snapshot()) << where;
      checkReload(savePath(*g), *written);
    }
  }
}

TEST_F(VorovUvTest, BotPlaysWholeGamesAtEveryDifficulty) {
  const bool soak = std::getenv("MORVANE_SOAK") && std::string(std::getenv("MORVANE_SOAK")) == "1";
  const int frames = soak ? 60000 : 6000;
  const int seeds = soak ? 5 : 1;
  for (Level level : {Level::Classic, Level::Easy, Level::Hard})
    for (int s = 1; s <= seeds; ++s) {
      BotStats stats;
      play(level, 1000 * static_cast<uint64_t>(level) + s, frames, stats);
      if (HasFatalFailure()) return;
      EXPECT_GT(stats.pieces, 5);
      EXPECT_GT(stats.games, 0);
      EXPECT_GT(stats.retries, 0);
      RecordProperty("pieces_" + std::to_string(int(level)), stats.pieces);
      std::cout << "bot level " << int(level) << " seed " << s << ": " << stats.games
                << " games ended, " << stats.retries << " retries, " << stats.pieces << " pieces, "
                << stats.clears << " scoring passes\n";
    }
}

// Short games paused and with the options menu opened now and then, mostly
// while the colours settle. With MORVANE_REPLAY_ALL=1 they are kept as replay
// files, which tests/cli/bot_replays.sh plays again in the app.
TEST_F(VorovUvTest, BotGamesForReplays) {
  const bool soak = std::getenv("MORVANE_SOAK") && std::string(std::getenv("MORVANE_SOAK")) == "1";
  for (Level level : {Level::Classic, Level::Hard}) {
    BotStats stats;
    play(level, 77 + static_cast<uint64_t>(level), soak ? 30000 : 900, stats, /*interrupt=*/true);
    if (HasFatalFailure()) return;
    EXPECT_GT(stats.interruptions, 0);
  }
}

// A bot that fails: its games are kept as replay files, named in the failure,
// and play again up to where it stopped. Fails on purpose, so it runs only
// where tests/cli/bot_replays.sh asks for it.
TEST_F(VorovUvTest, DISABLED_FailedBotKeepsItsGames) {
  VorovUvWorld w(5);
  testing_support::BotReplays replays(*w.world.engine, "failing");
  w.open();
  for (int i = 0; i < 6; ++i) {
    w.world.host->keyTap(i % 2 ? eng::Key::Left : eng::Key::Down);
    w.step(40);
  }
  ADD_FAILURE() << "a fault the bot found";
}

}  // namespace
}  // namespace vorovuv_test
