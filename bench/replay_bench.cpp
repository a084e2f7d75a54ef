// What recording costs a frame: a VorovUv game played by held keys, frame by
// frame, with and without the recorder that every game runs under, and the
// state checksum the recorder takes once a second on its own.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/host.h"
#include "engine/replay.h"
#include "mode/game_mode.h"
#include "screens/screens.h"
#include "vorovuv/vorovuv_screen.h"

namespace {

constexpr int kFrames = 600;  // ten seconds of play per iteration

void playVorovUv(benchmark::State& state, bool recorded) {
  screens::resetProcessState();
  mode::GameMode::Set_VorovUv_Game_Global_State();
  mode::GameMode::Set_Classic_State();
  eng::Engine engine;
  vorovuv::registerAll(engine.registry());
  eng::ReplayRecorder::Hooks hooks;
  hooks.records = [](const std::string&) { return true; };
  eng::ReplayRecorder recorder(engine, "bench", hooks);
  if (recorded) engine.setReplayTap(&recorder);
  eng::Host host(engine);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.openScreen(vorovuv::kScreenName);
    host.step();
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      // A player's input: the piece pushed up, shifted and turned now and then.
      if (f % 40 == 0) host.key(eng::Key::Up, true);
      if (f % 40 == 30) host.key(eng::Key::Up, false);
      if (f % 90 == 45) host.key(f % 180 == 45 ? eng::Key::Left : eng::Key::Down, true);
      if (f % 90 == 47) host.key(f % 180 == 47 ? eng::Key::Left : eng::Key::Down, false);
      host.step();
    }
    state.PauseTiming();
    bytes = recorder.bytes().size();
    engine.closeScreen();
    state.ResumeTiming();
  }
  engine.setReplayTap(nullptr);
  state.counters["per_frame"] =
      benchmark::Counter(double(kFrames) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (recorded) state.counters["file_bytes_10s"] = double(bytes);
}

void BM_VorovUvFramePlain(benchmark::State& state) {
  playVorovUv(state, false);
}
BENCHMARK(BM_VorovUvFramePlain)->Unit(benchmark::kMillisecond);

void BM_VorovUvFrameRecorded(benchmark::State& state) {
  playVorovUv(state, true);
}
BENCHMARK(BM_VorovUvFrameRecorded)->Unit(benchmark::kMillisecond);

// The checksum alone, on a game ten seconds in: taken once a second.
void BM_VorovUvStateChecksum(benchmark::State& state) {
  screens::resetProcessState();
  mode::GameMode::Set_VorovUv_Game_Global_State();
  mode::GameMode::Set_Classic_State();
  eng::Engine engine;
  vorovuv::registerAll(engine.registry());
  eng::Host host(engine);
  engine.openScreen(vorovuv::kScreenName);
  host.step(kFrames);
  uint64_t sum = 0;
  for (auto _ : state) sum ^= eng::stateChecksum(engine);
  benchmark::DoNotOptimize(sum);
  engine.closeScreen();
}
BENCHMARK(BM_VorovUvStateChecksum)->Unit(benchmark::kMicrosecond);

}  // namespace
