#pragma once
// A Block screen in a tiny world: the game's screen and templates, stand-in
// "GameOver" and "MainMenu" screens, and helpers to lay out boards and pieces
// by hand and to drag a piece with the pointer.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "block/block_in_game.h"
#include "block/block_screen.h"
#include "block/block_tetromino.h"
#include "block/bomb_count_down.h"
#include "block/pieces.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/gamekit.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"
#include "tests/support/test_host.h"

namespace block_test {

enum class Flavour { Plain, Bomb, Match3 };
enum class Level { Classic, Easy, Hard };

inline void choose(Flavour f, Level d) {
  using mode::GameMode;
  GameMode::Set_Block_Game_Global_State();
  GameMode::Global_Block_Bomb_Game_Bool = f == Flavour::Bomb;
  GameMode::Global_Match3_Bool = f == Flavour::Match3;
  if (d == Level::Classic) GameMode::Set_Classic_State();
  if (d == Level::Easy) GameMode::Set_Easy_State();
  if (d == Level::Hard) GameMode::Set_Hard_State();
}

inline std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The controller's state by concern, as the tests reach it: a renamed field
// changes here, not in every test.
using Game = block::BlockInGame;
inline Game::Board& board(Game& g) {
  return g.board;
}
inline Game::Offer& offer(Game& g) {
  return g.offer;
}
inline Game::BombGame& bombGame(Game& g) {
  return g.bombGame;
}
inline Game::Progress& progress(Game& g) {
  return g.progress;
}
inline Game::Flow& flow(Game& g) {
  return g.flow;
}
inline Game::Hud& hud(Game& g) {
  return g.hud;
}
inline std::string savePath(const Game& g) {
  return g.saveSlot().path();
}

struct BlockWorld {
  explicit BlockWorld(uint64_t seed = 1, eng::Display display = {540, 960})
      : world(dir.path, display, seed) {
    block::registerAll(world.engine->registry());
    world.engine->registry().addScreen("GameOver",
                                       [](eng::Screen& s) { s.createObject("stand_in"); });
    world.engine->registry().addScreen("MainMenu",
                                       [](eng::Screen& s) { s.createObject("stand_in"); });
  }

  // Opens the game screen and runs until the first three pieces have grown in.
  block::BlockInGame& open() {
    world.engine->openScreen(block::kScreenName);
    step(10);
    return *game();
  }
  block::BlockInGame* game() {
    auto* s = world.engine->screen();
    return s ? s->findComponent<block::BlockInGame>() : nullptr;
  }
  eng::Screen& screen() { return world.screen(); }
  eng::Engine& engine() { return *world.engine; }
  void step(int n = 1) { world.step(n); }
  void seconds(double s) { world.host->runSeconds(s); }

  // A board cell of colour `color` at (x, y).
  // A checkerboard and three pieces none of which fits anywhere on it.
  void leaveNoRoom() {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if ((x + y) % 2 == 0) addCell(x, y);
    setPiece(1, "BL_Tet_I_2");
    setPiece(2, "BL_Tet_O");
    setPiece(3, "BL_Tet_X");
  }
  eng::Object* addCell(int x, int y, int color = 1) {
    return game()->createBoardCell(color, {float(x), float(y), 0.5f});
  }
  // Fills row y (or column x) but for the listed holes.
  void fillRow(int y, std::vector<int> holes = {}, int color = 1) {
    for (int x = 0; x < 10; ++x)
      if (std::find(holes.begin(), holes.end(), x) == holes.end()) addCell(x, y, color);
  }
  void fillColumn(int x, std::vector<int> holes = {}, int color = 1) {
    for (int y = 0; y < 10; ++y)
      if (std::find(holes.begin(), holes.end(), y) == holes.end() && game()->GridIsEmpty(x, y))
        addCell(x, y, color);
  }

  // Replaces the piece of a slot (1 to 3) by a grown-in piece of that name,
  // every cell of colour `color` (or the listed colours), at rotation 0.
  eng::Object* setPiece(int slot, const std::string& name, std::vector<int> colors = {1}) {
    auto* g = game();
    eng::Ref<eng::Object>* ref[] = {&offer(*g).SpawnTetromino_01, &offer(*g).SpawnTetromino_02,
                                    &offer(*g).SpawnTetromino_03};
    eng::Vec2 pos[] = {offer(*g).SpawnTetrominoPosition_01, offer(*g).SpawnTetrominoPosition_02,
                       offer(*g).SpawnTetrominoPosition_03};
    auto& r = *ref[slot - 1];
    if (r) screen().destroy(r.get());
    auto* piece =
        screen().instantiate(block::templatePath(name), {pos[slot - 1].x, pos[slot - 1].y, 0}, 0,
                             offer(*g).tetromino_Spawn_gr.get());
    piece->name = name;
    piece->localScale = {0.5f, 0.5f, 0.5f};
    const auto cells = piece->children();
    for (size_t i = 0; i < cells.size(); ++i)
      g->setMinoColor(*cells[i], colors[std::min(i, colors.size() - 1)]);
    g->RePositionSpawnInstance(piece);
    piece->getComponent<block::BlockTetromino>()->setEnabled(true);
    piece->getComponent<eng::BoxCollider>()->setEnabled(true);
    r = piece;
    step();  // its first frame records its home
    return piece;
  }
  // Only the listed pieces remain on offer.
  void clearOffer() {
    auto* g = game();
    for (auto* p : g->offeredPieces()) screen().destroy(p);
    step();
  }

  eng::Vec2 toScreen(eng::Vec3 w) {
    return eng::worldToScreen(screen().camera(), engine().display(), w);
  }
  eng::Vec3 toWorld(eng::Vec2 px) {
    return eng::screenToWorld(screen().camera(), engine().display(), px);
  }

  // Presses a piece at its origin, drags it so its origin ends at `origin`
  // (world) and lifts the finger there.
  void drag(eng::Object* piece, eng::Vec2 origin) {
    const eng::Vec2 home = toScreen(piece->position());
    world.host->press(home);
    step();
    const eng::Vec3 lifted = piece->position();
    const eng::Vec3 pointer = toWorld(home);
    const eng::Vec2 target =
        toScreen({origin.x - (lifted.x - pointer.x), origin.y - (lifted.y - pointer.y), 0});
    world.host->move(target);
    step();
    world.host->release();
    step();
  }

  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (const auto& s : engine().sounds()) out.push_back(s.effect);
    return out;
  }
  int countSound(const std::string& effect) {
    int n = 0;
    for (const auto& s : engine().sounds()) n += s.effect == effect;
    return n;
  }

  testing_support::TempDir dir;
  testing_support::TestWorld world;
};

// Resets every process-wide flag before each case; plain Block at Classic.
class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamekit::resetProcessState();
    choose(Flavour::Plain, Level::Classic);
  }
  void TearDown() override { gamekit::resetProcessState(); }
};

}  // namespace block_test
