#pragma once
// A VorovUv screen in a tiny world: the game's screen and templates, a stand-in
// "GameOver" screen, and helpers to lay out stacks and pieces by hand.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/gamekit.h"
#include "mode/game_mode.h"
#include "tests/support/test_host.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_mino.h"
#include "vorovuv/vorovuv_screen.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv_test {

enum class Level { Classic, Easy, Hard };

inline void setDifficulty(Level d) {
  using mode::GameMode;
  if (d == Level::Classic) GameMode::Set_Classic_State();
  if (d == Level::Easy) GameMode::Set_Easy_State();
  if (d == Level::Hard) GameMode::Set_Hard_State();
}

// The controller's state by concern, as the tests reach it: a renamed field
// changes here, not in every test.
using Game = vorovuv::VorovUvInGame;
inline Game::Well& well(Game& g) {
  return g.well;
}
inline Game::Progress& progress(Game& g) {
  return g.progress;
}
inline Game::Flow& flow(Game& g) {
  return g.flow;
}
inline Game::Look& look(Game& g) {
  return g.look;
}
inline Game::Hud& hud(Game& g) {
  return g.hud;
}
inline std::string savePath(const Game& g) {
  return g.saveSlot().path();
}
inline std::string saveDateKey(const Game& g) {
  return g.saveSlot().dateKey();
}

struct VorovUvWorld {
  explicit VorovUvWorld(uint64_t seed = 1, eng::Display display = {540, 960})
      : world(dir.path, display, seed) {
    vorovuv::registerAll(world.engine->registry());
    world.engine->registry().addScreen("GameOver",
                                       [](eng::Screen& s) { s.createObject("stand_in"); });
  }

  // Opens the game screen and runs its first frame.
  vorovuv::VorovUvInGame& open() {
    world.engine->openScreen(vorovuv::kScreenName);
    world.step();
    return *game();
  }
  vorovuv::VorovUvInGame* game() {
    return world.engine->screen() ? world.engine->screen()->findComponent<vorovuv::VorovUvInGame>()
                                  : nullptr;
  }
  eng::Screen& screen() { return world.screen(); }
  void step(int n = 1) { world.step(n); }
  void seconds(double s) { world.host->runSeconds(s); }

  // Steps until a piece stands in the well with its first frame run.
  vorovuv::VorovUvTetromino* waitForPiece(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (auto* t = activePiece()) return t;
      step();
    }
    return nullptr;
  }
  vorovuv::VorovUvTetromino* activePiece() {
    auto* g = game();
    if (!g || !well(*g).fallingTetromino) return nullptr;
    auto* t = well(*g).fallingTetromino->getComponent<vorovuv::VorovUvTetromino>();
    return t && t->enabled() && !t->landed && t->vorovUvInGame ? t : nullptr;
  }

  // A settled stack cell of colour `color` at (x, y), registered in the grid.
  eng::Object* addCell(int x, int y, int color, bool settled = true) {
    auto* g = game();
    auto* cell =
        screen().instantiate(std::string(vorovuv::kPiecePathPrefix) + vorovuv::kStackCellName,
                             {float(x), float(y), 0}, 0, well(*g).tetromino_Pole_gr.get());
    cell->name = vorovuv::kStackCellName;
    cell->getComponent<gamekit::BlockMinoIndex>()->minoIndex = color;
    auto* m = cell->getComponent<vorovuv::VorovUvMino>();
    m->setEnabled(true);
    m->activelyFalling = !settled;
    g->GridAdd(float(x), float(y), cell);
    return cell;
  }

  // Replaces the piece in the well by a fresh one of that name at (x, y).
  vorovuv::VorovUvTetromino* placePiece(const std::string& name, float x, float y) {
    auto* g = game();
    if (well(*g).fallingTetromino) {
      if (auto* t = well(*g).fallingTetromino->getComponent<vorovuv::VorovUvTetromino>())
        t->setEnabled(false);
      for (auto& col : well(*g).grid)
        for (auto& e : col)
          if (e && e->parent() == well(*g).fallingTetromino.get()) e.reset();
      screen().destroy(well(*g).fallingTetromino.get());
    }
    auto* piece = screen().instantiate(std::string(vorovuv::kPiecePathPrefix) + name, {x, y, 0}, 0,
                                       well(*g).tetromino_Falling_gr.get());
    piece->name = name;
    for (auto* c : piece->children()) c->getComponent<gamekit::BlockMinoIndex>()->minoIndex = 1;
    well(*g).fallingTetromino = piece;
    auto* t = piece->getComponent<vorovuv::VorovUvTetromino>();
    t->setEnabled(true);
    step();  // its first frame: checks its place and saves
    return t;
  }

  eng::Vec2 screenPos(const std::string& objectName) {
    return screen().toScreen(*screen().find(objectName));
  }

  testing_support::TempDir dir;
  testing_support::TestWorld world;
};

// Resets every process-wide flag before each case.
class VorovUvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamekit::resetProcessState();
    mode::GameMode::Set_Classic_State();
  }
  void TearDown() override { gamekit::resetProcessState(); }
};

}  // namespace vorovuv_test
