#pragma once
// A Breaker screen in a tiny world: the game's screen and templates, stand-in
// "GameOver" and "MainMenu" screens, and helpers to lay out a field by hand,
// serve, launch and find the balls, bricks and power-ups.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "breaker/breaker_arrow.h"
#include "breaker/breaker_ball.h"
#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "breaker/breaker_paddle_gr.h"
#include "breaker/breaker_screen.h"
#include "breaker/breaker_templates.h"
#include "breaker/levels_data.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/gamekit.h"
#include "mode/game_mode.h"
#include "tests/breaker/controller_state.h"
#include "tests/support/test_host.h"

namespace breaker_test {

enum class Level { Classic, Easy, Hard };

inline void choose(Level d) {
  using mode::GameMode;
  GameMode::Set_Breaker_Game_Global_State();
  if (d == Level::Classic) GameMode::Set_Classic_State();
  if (d == Level::Easy) GameMode::Set_Easy_State();
  if (d == Level::Hard) GameMode::Set_Hard_State();
}

struct BreakerWorld {
  explicit BreakerWorld(uint64_t seed = 1, eng::Display display = {540, 960})
      : world(dir.path, display, seed) {
    breaker::registerAll(world.engine->registry());
    for (const char* name : {"GameOver", "MainMenu"})
      world.engine->registry().addScreen(name, [](eng::Screen& s) { s.createObject("stand_in"); });
  }

  // Opens the game screen and runs until level 1's field is built.
  breaker::Breaker_GameController& open() {
    world.engine->openScreen(breaker::kScreenName);
    seconds(0.6);
    return *game();
  }
  breaker::Breaker_GameController* game() {
    auto* s = world.engine->screen();
    return s ? s->findComponent<breaker::Breaker_GameController>() : nullptr;
  }
  eng::Screen& screen() { return world.screen(); }
  eng::Engine& engine() { return *world.engine; }
  void step(int n = 1) { world.step(n); }
  void seconds(double s) { world.host->runSeconds(s); }

  // Runs until the ball waits on the paddle with the arrow shown.
  void untilAiming(double limit = 10) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (sceneOf(*game()).ArrowGr && sceneOf(*game()).ArrowGr->activeSelf()) return;
      step();
    }
    FAIL() << "no serve";
  }
  // Turns the arrow fully along dir, releases it and lets the controller launch.
  void launch(eng::Vec2 dir = {0, 1}) {
    auto* a = game()->breaker_Arrow.get();
    a->ClampTouchDirection = dir;
    a->Arrow->localRotation = std::atan2(dir.y, dir.x) * 180 / 3.14159265f;
    a->ArrowDirectionAssigned_Bool = true;
    step();
  }
  eng::Vec2 toScreen(eng::Vec2 world) {
    return eng::worldToScreen(screen().camera(), engine().display(), {world.x, world.y, 0});
  }
  // The world point dx, dy from the waiting ball's arrow.
  eng::Vec2 fromArrow(float dx, float dy) {
    const eng::Vec3 a = game()->breaker_Arrow->Arrow->position();
    return {a.x + dx, a.y + dy};
  }

  // Replaces the field with one level of the given rows at the large (level 1)
  // or small (level 81) lattice and waits for the build.
  void field(const std::vector<std::vector<int32_t>>& rows, int32_t level = 1) {
    auto* g = game();
    for (eng::Object* o : eng::liveChildren(sceneOf(*g).BricksGr)) screen().destroy(o);
    for (eng::Object* o : eng::liveChildren(sceneOf(*g).ObstaclesGr)) screen().destroy(o);
    breaker::LevelGrid grid(fieldOf(*g).maxRows, fieldOf(*g).maxCols);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        grid.cells[r * static_cast<size_t>(fieldOf(*g).maxCols) + c] = rows[r][c];
    fieldOf(*g).LevelsData.assign(static_cast<size_t>(level) + 1,
                                  breaker::LevelGrid(fieldOf(*g).maxRows, fieldOf(*g).maxCols));
    fieldOf(*g).LevelsData[static_cast<size_t>(level)] = grid;
    playOf(*g).CurrentLevel = level;
    g->startRoutine(g->GenerateBricks_Coroutine());
    seconds(0.55);
  }

  // Holds the ball still in mid-field, so a test's seconds never lose it.
  void parkBall() {
    auto* b = balls()[0]->getComponent<breaker::Breaker_Ball>();
    b->ballRb->setPosition({4.5f, 4});
    b->setVelocity({0, 0});
  }

  std::vector<eng::Object*> bricks() { return eng::liveChildren(sceneOf(*game()).BricksGr); }
  std::vector<eng::Object*> balls() { return eng::liveChildren(sceneOf(*game()).BallsGr); }
  std::vector<eng::Object*> buffs() { return eng::liveChildren(sceneOf(*game()).BuffsGr); }
  breaker::Breaker_Brick* brick(size_t i) {
    auto b = bricks();
    return i < b.size() ? b[i]->getComponent<breaker::Breaker_Brick>() : nullptr;
  }
  std::string sprite(breaker::Breaker_Brick* b) { return b->Brick_SpriteRenderer->sprite; }

  testing_support::TempDir dir;
  testing_support::TestWorld world;
};

class BreakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamekit::resetProcessState();
    choose(Level::Classic);
  }
  void TearDown() override { gamekit::resetProcessState(); }
};

}  // namespace breaker_test
