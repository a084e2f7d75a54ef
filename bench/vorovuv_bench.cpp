// Frame cost of a VorovUv frame during a long settle-and-clear cascade: a well
// filled below its top row with seeded random colours, settled upward and
// cleared pass after pass until the next piece comes.

#include <random>

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/host.h"
#include "gamekit/block_mino_index.h"
#include "mode/game_mode.h"
#include "screens/screens.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_mino.h"
#include "vorovuv/vorovuv_screen.h"

namespace {

void fillWell(eng::Screen& s, vorovuv::VorovUvInGame& game, uint32_t seed) {
  std::mt19937 rng(seed);
  const std::string path = std::string(vorovuv::kPiecePathPrefix) + vorovuv::kStackCellName;
  for (int y = 0; y < game.well.gridHeight - 1; ++y)
    for (int x = 0; x < game.well.gridWidth; ++x) {
      auto* cell =
          s.instantiate(path, {float(x), float(y), 0}, 0, game.well.tetromino_Pole_gr.get());
      cell->getComponent<gamekit::BlockMinoIndex>()->minoIndex = 1 + int(rng() % 4);
      cell->getComponent<vorovuv::VorovUvMino>()->setEnabled(true);
      game.GridAdd(float(x), float(y), cell);
    }
}

void BM_VorovUvCascadeFrame(benchmark::State& state) {
  screens::resetProcessState();
  mode::GameMode::Set_Classic_State();
  eng::Engine engine;
  vorovuv::registerAll(engine.registry());
  eng::Host host(engine);
  long frames = 0, passes = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    engine.openScreen(vorovuv::kScreenName);
    host.step();  // first frame: the first piece is on its way
    auto* game = engine.screen()->findComponent<vorovuv::VorovUvInGame>();
    host.step(10);
    game->RestartGame();  // an empty well and no piece pending
    host.step();
    game->stopAllRoutines();
    fillWell(*engine.screen(), *game, seed++);
    game->CheckPoleAfterLanded();
    const int before = game->progress.score;
    state.ResumeTiming();
    // Until the chain has brought the next piece into the well.
    while (!game->well.fallingTetromino && frames < 100000000) {
      host.step();
      ++frames;
    }
    passes += game->progress.score > before;
  }
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  state.counters["per_frame"] =
      benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["cascades_scored"] = double(passes);
}
BENCHMARK(BM_VorovUvCascadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
