// Frame cost of the Breaker screen under load: level 81's lattice filled
// with all 13 × 14 bricks, six balls in lightning mode tearing through it,
// and a rain of falling power-ups and bullets. The field is refilled whenever
// the lightning has cleared most of it.

#include <benchmark/benchmark.h>

#include <cmath>

#include "breaker/breaker_ball.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_screen.h"
#include "breaker/breaker_tags.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void fill(eng::Engine& engine, breaker::Breaker_GameController& g) {
  for (eng::Object* o : eng::liveChildren(g.scene.BricksGr)) engine.screen()->destroy(o);
  breaker::LevelGrid grid(g.field.maxRows, g.field.maxCols);
  for (int32_t& c : grid.cells) c = 22;
  g.field.LevelsData.assign(82, grid);
  g.play.CurrentLevel = 81;
  g.startRoutine(g.GenerateBricks_Coroutine());
  for (int i = 0; i < 40; ++i) engine.frame(kFrame);  // the build waits half a second
  g.Buff_LightningBall();
}

void rain(eng::Screen& s, breaker::Breaker_GameController& g, int frame) {
  static const char* kPills[] = {breaker::kBuffPaddleLargeTemplate, breaker::kBuffSpeedDownTemplate,
                                 breaker::kBuffMultiBallTemplate, breaker::kBuffLivesTemplate};
  if (frame % 6 == 0)
    s.instantiate(kPills[(frame / 6) % 4], {static_cast<float>(frame % 9) + 0.3f, 8, -0.8f}, 0,
                  g.scene.BuffsGr.get());
  if (frame % 4 == 0)
    s.instantiate(breaker::kBulletTemplate, {static_cast<float>((frame * 7) % 9) + 0.2f, -3, 0}, 0,
                  g.scene.BulletsGr.get());
}

void BM_BreakerLightningFrame(benchmark::State& state) {
  mode::GameMode::Set_Breaker_Game_Global_State();
  mode::GameMode::Set_Classic_State();
  eng::Engine engine;
  breaker::registerAll(engine.registry());
  engine.openScreen(breaker::kScreenName);
  for (int i = 0; i < 300; ++i) engine.frame(kFrame);  // first serve: the ball on the paddle
  auto* g = engine.screen()->findComponent<breaker::Breaker_GameController>();
  g->GameState_BallInGame();
  fill(engine, *g);
  g->Buff_MultiBall();
  g->Buff_MultiBall();  // three, then six balls
  int frame = 0;
  for (auto _ : state) {
    rain(*engine.screen(), *g, frame++);
    engine.frame(kFrame);
    state.PauseTiming();
    if (eng::liveChildren(g->scene.BricksGr).size() < 60) fill(engine, *g);
    if (!g->flow.IsLightningBall_Bool) g->Buff_LightningBall();
    while (eng::liveChildren(g->scene.BallsGr).size() < 6)
      g->Instatiate_Balls_In_MultiBall(*g->scene.BricksGr);
    for (eng::Object* b : eng::liveChildren(g->scene.BallsGr))  // keep the balls in play
      if (b->position().y < -2.5f) {
        auto* ball = b->getComponent<breaker::Breaker_Ball>();
        ball->setVelocity({ball->velocity().x, std::fabs(ball->velocity().y) + 1});
      }
    state.ResumeTiming();
  }
  state.counters["balls"] = static_cast<double>(eng::liveChildren(g->scene.BallsGr).size());
  state.counters["bricks"] = static_cast<double>(eng::liveChildren(g->scene.BricksGr).size());
  state.counters["fallers"] = static_cast<double>(eng::liveChildren(g->scene.BuffsGr).size() +
                                                  eng::liveChildren(g->scene.BulletsGr).size());
  engine.closeScreen();
}
BENCHMARK(BM_BreakerLightningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
