// Desktop cost, piece by piece:
// - a software frame of every real screen at 540 x 960 and 1080 x 1920;
// - an idle frame on the window (nothing changed: gathered, neither drawn nor presented);
// - a frame of Breaker in play on the window, only what changed drawn, or all of it;
// - the start-up phases (engine and registries, the first screen, its first
//   frame with every picture drawn, the sound effects);
// - a logic frame that queues a settings write to a real disk (the writer thread
//   takes the fsync, so the frame does not wait for it).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "art/sound_synth.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_renderer.h"

namespace {

// The engine with every screen registered and the app's services, headless.
struct App {
  App(int w, int h, std::string profile = {}, bool writer = false) {
    eng::EngineConfig cfg;
    cfg.display = {w, h};
    cfg.profileDir = std::move(profile);
    cfg.writerThread = writer;
    engine = std::make_unique<eng::Engine>(cfg);
    app::registerAll(engine->registry());
    app::Options o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.ads = "off";
    services = app::installServices(*engine, o);
  }
  ~App() { engine->closeScreen(); }
  platform::SdlRenderer* renderer() {
    return dynamic_cast<platform::SdlRenderer*>(engine->renderer());
  }
  std::unique_ptr<eng::Engine> engine;
  app::Services services;
};

// One software frame of the named screen after a second of play (pictures and
// text cached, entry animations done).
void BM_ScreenFrame(benchmark::State& state, const std::string& screen, int w, int h) {
  app::resetProcessState();
  App a(w, h);
  if (!a.renderer()) {
    state.SkipWithError("headless SDL did not start");
    return;
  }
  a.engine->openScreen(screen);
  eng::Host host(*a.engine);
  host.step(60);
  a.renderer()->draw(*a.engine->screen());
  for (auto _ : state) a.renderer()->draw(*a.engine->screen());
}

// The engine on a hidden window with SDL's software renderer, as the desktop
// draws and shows its frames (the dummy video driver: the show itself is free).
struct WindowApp {
  WindowApp(int w, int h) {
    app::resetProcessState();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return;
    eng::EngineConfig cfg;
    cfg.display = {w, h};
    engine = std::make_unique<eng::Engine>(cfg);
    app::registerAll(engine->registry());
    window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    sdl = window ? platform::createRenderer(window, platform::RendererMode::Software).renderer
                 : nullptr;
    if (!sdl) return;
    view = std::make_unique<platform::SdlRenderer>(*engine, sdl, true);
    engine->setRenderer(view.get());
  }
  ~WindowApp() {
    if (engine) {
      engine->closeScreen();
      engine->setRenderer(nullptr);
    }
    view.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    engine.reset();
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::unique_ptr<eng::Engine> engine;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<platform::SdlRenderer> view;
};

// Idle on the window: the frame is gathered and found unchanged.
void BM_IdleWindowFrame(benchmark::State& state) {
  WindowApp a(540, 960);
  if (!a.view) {
    state.SkipWithError("SDL did not start");
    return;
  }
  a.engine->openScreen(a.engine->registry().screenNames().front());
  for (int i = 0; i < 120; ++i) a.engine->frame(1 / 60.0);
  long drawn = 0;
  for (auto _ : state) {
    a.engine->frame(1 / 60.0);
    drawn += a.view->presented();
  }
  state.counters["drawn"] = double(drawn);
}
BENCHMARK(BM_IdleWindowFrame)->Unit(benchmark::kMicrosecond);

// A frame of Breaker with the ball in play on the software window, logic
// included: the first four seconds after the launch, again and again. Arg 1
// draws only what changed (as the desktop does), 0 the whole frame.
void BM_BreakerPlayWindowFrame(benchmark::State& state, int w, int h) {
  WindowApp a(w, h);
  if (!a.view) {
    state.SkipWithError("SDL did not start");
    return;
  }
  a.view->setPartialFrames(state.range(0) != 0);
  eng::Host host(*a.engine);
  const float k = w / 540.0f;
  auto launch = [&] {
    app::resetProcessState();
    // A player who agreed and gave an age earlier: no panel covers the menu.
    a.engine->settings().setInt("AgreeCount_01", 1);
    a.engine->settings().setInt("CheckOldSavedFiles_01", 1);
    a.engine->settings().setInt("PlayerAge", 30);
    a.engine->openScreen(a.engine->registry().screenNames().front());
    host.step(30);
    if (!host.tap("b_play_breaker_gr")) return false;
    host.runSeconds(4.6);
    host.keyTap(eng::Key::Space);
    host.press({270 * k, 840 * k});  // the finger in the paddle's strip
    return true;
  };
  if (!launch()) {
    state.SkipWithError("no Breaker button on the start screen");
    return;
  }
  int frames = 0;
  long drawn = 0;
  for (auto _ : state) {
    if (++frames > 240) {
      state.PauseTiming();
      host.release();
      launch();
      frames = 0;
      state.ResumeTiming();
    }
    a.engine->frame(1 / 60.0);
    drawn += a.view->presented();
  }
  state.counters["drawn"] = double(drawn) / double(state.iterations());
}

// Start-up to the first frame, phase by phase (a fresh profile each time).
void BM_StartupPhases(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double engineMs = 0, screenMs = 0, frameMs = 0;
  for (auto _ : state) {
    app::resetProcessState();
    const std::string dir = std::filesystem::temp_directory_path() / "morvane-bench-start";
    std::filesystem::remove_all(dir);
    const auto t0 = Clock::now();
    App a(540, 960, dir);
    const auto t1 = Clock::now();
    a.engine->openScreen(a.engine->registry().screenNames().front());
    const auto t2 = Clock::now();
    if (a.renderer()) a.renderer()->draw(*a.engine->screen());
    const auto t3 = Clock::now();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    engineMs += ms(t1 - t0);
    screenMs += ms(t2 - t1);
    frameMs += ms(t3 - t2);
  }
  const double n = double(state.iterations());
  state.counters["engine_ms"] = engineMs / n;
  state.counters["first_screen_ms"] = screenMs / n;
  state.counters["first_frame_ms"] = frameMs / n;
}
BENCHMARK(BM_StartupPhases)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every sound effect synthesised (on the worker at start-up, not on the start path).
void BM_SynthesiseEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& clip : art::effectClipNames())
      benchmark::DoNotOptimize(art::synthesizeEffect(clip, 44100));
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// A logic frame that changes a setting, so its end queues an atomic write with
// fsync, on a real disk (the working folder, not a memory file system).
void BM_FrameWithPendingSave(benchmark::State& state) {
  const std::string dir = std::filesystem::current_path() / "morvane-bench-profile";
  std::filesystem::remove_all(dir);
  {
    eng::EngineConfig cfg;
    cfg.profileDir = dir;
    cfg.writerThread = state.range(0) != 0;
    eng::Engine engine(cfg);
    engine.registry().addScreen("Empty", [](eng::Screen&) {});
    engine.openScreen("Empty");
    int32_t n = 0;
    double worst = 0;
    for (auto _ : state) {
      engine.settings().setInt("best", ++n);
      const auto t0 = std::chrono::steady_clock::now();
      engine.frame(1 / 60.0);
      worst = std::max(
          worst,
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithPendingSave)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("writer_thread")
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// Every registered screen, at both sizes.
const bool kScreensRegistered = [] {
  eng::Engine engine;
  app::registerAll(engine.registry());
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    benchmark::RegisterBenchmark(
        ("BM_BreakerPlayWindowFrame/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
        [w = w, h = h](benchmark::State& s) { BM_BreakerPlayWindowFrame(s, w, h); })
        ->Arg(1)
        ->Arg(0)
        ->ArgName("partial")
        ->Unit(benchmark::kMillisecond);
  for (const std::string& name : engine.registry().screenNames())
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
      benchmark::RegisterBenchmark(
          ("BM_ScreenFrame/" + name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
          [name, w = w, h = h](benchmark::State& s) { BM_ScreenFrame(s, name, w, h); })
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
