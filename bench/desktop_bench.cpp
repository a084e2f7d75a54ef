// Desktop cost, piece by piece:
// - a changed software frame of every real screen while it is played, at
//   540 x 960 and 1080 x 1920, over the still layer and whole;
// - an idle frame on the window (nothing changed: gathered, neither drawn nor presented);
// - a frame of Breaker in play on the window, only what changed drawn, or all of it;
// - the first frame of the start screen and each game, every picture drawn anew;
// - the start-up phases (engine and registries, the first screen, its first
//   frame with every picture drawn, the sound effects);
// - a logic frame that queues a settings write to a real disk (the writer thread
//   takes the fsync, so the frame does not wait for it).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The player's part while a screen is measured: what happens before, and on
// each frame, so that every measured frame shows something new.
struct Drive {
  std::function<void(eng::Host&, float k)> start;
  std::function<void(eng::Host&, float k, long frame)> step;
};

// A finger held down on a button slides off it and back on every frame: the
// button shows pushed and idle in turn (nothing is clicked).
Drive buttonDrive(const std::string& button) {
  auto at = std::make_shared<eng::Vec2>();
  return {[button, at](eng::Host& host, float) {
            eng::Screen* s = host.engine().screen();
            const eng::Object* o = s ? s->find(button) : nullptr;
            if (o) *at = s->toScreen(*o);
            host.press(*at);
          },
          [at](eng::Host& host, float k, long frame) {
            host.move(frame % 2 ? *at + eng::Vec2{0, 300 * k} : *at);
          }};
}

// What moves on each screen while it is played.
Drive driveFor(const std::string& screen) {
  if (screen == "BreakerGame")  // the serve's countdown out, the ball launched, the finger
    return {[](eng::Host& host, float k) {  // held in the paddle's strip
              host.runSeconds(4.6);
              host.keyTap(eng::Key::Space);
              host.press({270 * k, 840 * k});
            },
            nullptr};
  if (screen == "VorovUvGame")  // the piece rises; left and right in turn
    return {nullptr, [](eng::Host& host, float, long frame) {
              const eng::Key key = frame % 30 < 15 ? eng::Key::Left : eng::Key::Right;
              if (frame % 15 < 2) host.key(key, frame % 15 == 0);
            }};
  if (screen == "BlockGame")  // an offered piece held and moved round a circle
    return {[](eng::Host& host, float k) {
              host.press({270 * k, 796 * k});
            },
            [](eng::Host& host, float k, long frame) {
              const float a = float(frame) * 0.1f;
              host.move({270 * k + 120 * k * std::cos(a), 600 * k + 120 * k * std::sin(a)});
            }};
  const std::map<std::string, std::string> buttons = {{"MainMenu", "b_agree_gr"},
                                                      {"GameOver", "b_go_retry_gr"},
                                                      {"RateMenu", "b_close_rate_menu_gr"},
                                                      {"BreakerLevels", "b_levels_back"}};
  auto it = buttons.find(screen);
  return it != buttons.end() ? buttonDrive(it->second) : Drive{};
}

// A changed software frame of the named screen while it is played (see
// driveFor), after a second on it (pictures and text cached, entry animations
// done): the frame's step untimed, its drawing timed. Arg 1 draws over the
// still layer, 0 every frame whole. Counters: the share of frames that changed,
// and of commands taken from the layer; the slowest frame.
void BM_ScreenFrame(benchmark::State& state, const std::string& screen, int w, int h) {
  app::resetProcessState();
  App a(w, h);
  if (!a.renderer()) {
    state.SkipWithError("headless SDL did not start");
    return;
  }
  a.renderer()->setStillLayer(state.range(0) != 0);
  const float k = float(w) / 540.0f;
  const Drive drive = driveFor(screen);
  eng::Host host(*a.engine);
  auto open = [&] {
    app::resetProcessState();  // a first launch: the start screen shows its terms panel
    host.release();
    a.engine->openScreen(screen);
    host.step(60);
    if (drive.start) drive.start(host, k);
    host.step(1);
    a.renderer()->draw(*a.engine->screen());
  };
  open();
  long frame = 0, changed = 0;
  double fromLayer = 0, commands = 0, worst = 0;
  uint64_t last = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 600 == 0) open();  // a game may end: start again
    if (drive.step) drive.step(host, k, frame);
    host.step(1);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    a.renderer()->draw(*a.engine->screen());
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(t1 - t0).count());
    const uint64_t sig = a.renderer()->lastSignature();
    changed += sig != last;
    last = sig;
    fromLayer += double(a.renderer()->lastFromLayer());
    commands += double(a.renderer()->lastCommandCount());
    state.ResumeTiming();
  }
  state.counters["changed"] = double(changed) / double(frame);
  state.counters["from_layer"] = commands > 0 ? fromLayer / commands : 0;
  state.counters["worst_ms"] = worst;
}

// A screen's first software frame on a fresh renderer: every picture it shows is
// drawn from scratch (sources and their variants), as on a first start with no
// picture cache. Counter: the variants made.
void BM_FirstFrame(benchmark::State& state, const std::string& screen, int w, int h) {
  long made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::resetProcessState();
    auto a = std::make_unique<App>(w, h);
    if (!a->renderer()) {
      state.SkipWithError("headless SDL did not start");
      return;
    }
    a->engine->openScreen(screen);
    const long before = a->renderer()->picturesDrawn();
    state.ResumeTiming();
    a->renderer()->draw(*a->engine->screen());
    state.PauseTiming();
    made += a->renderer()->picturesDrawn() - before;
    a.reset();
    state.ResumeTiming();
  }
  state.counters["variants"] = double(made) / double(state.iterations());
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
  for (const std::string name : {"MainMenu", "VorovUvGame", "BlockGame", "BreakerGame"})
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
      benchmark::RegisterBenchmark(
          ("BM_FirstFrame/" + name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
          [name, w = w, h = h](benchmark::State& s) { BM_FirstFrame(s, name, w, h); })
          ->Unit(benchmark::kMillisecond);
  for (const std::string& name : engine.registry().screenNames())
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
      benchmark::RegisterBenchmark(
          ("BM_ScreenFrame/" + name + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
          [name, w = w, h = h](benchmark::State& s) { BM_ScreenFrame(s, name, w, h); })
          ->Arg(1)
          ->Arg(0)
          ->ArgName("layer")
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
