#include "app/desktop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/app.h"
#include "app/replays.h"
#include "engine/host.h"
#include "platform/frame_pacer.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sdl_os.h"
#include "platform/sdl_renderer.h"
#include "platform/session_bus.h"
#include "platform/single_instance.h"
#include "platform/window_check.h"

namespace app {

namespace {

constexpr double kMaxFrameTime = 0.1;  // seconds; a longer stall is not replayed

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererWhy;  // logged once the engine's log exists
};

double refreshSeconds(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1 / 60.0;
}

Window openWindow(const Options& o) {
  Window w;
  w.window = SDL_CreateWindow("Morvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                              o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    std::cerr << "morvane: SDL_CreateWindow: " << SDL_GetError() << "\n";
    return w;
  }
  platform::RendererMode mode = platform::RendererMode::Auto;
  platform::parseRendererMode(o.renderer, mode);
  platform::RendererChoice choice = platform::createRenderer(w.window, mode);
  w.renderer = choice.renderer;
  w.rendererWhy = choice.why;
  if (!w.renderer) std::cerr << "morvane: " << choice.why << "\n";
  return w;
}

void toggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

constexpr Uint64 kFullscreenPatienceMs = 1500;  // a window manager may take a while

// A fullscreen SDL believes in but the window never got: keep the old size and
// give the request up, at once where no window manager runs, else after a
// while. True while the window is as believed. refusedSince: when the mismatch
// was first seen (0: not seen).
bool fullscreenGranted(SDL_Window* window, eng::Log& log, Uint64& refusedSince) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ||
      platform::windowHasBelievedSize(window)) {
    refusedSince = 0;
    return true;
  }
  const Uint64 now = SDL_GetTicks64();
  if (refusedSince == 0) refusedSince = now;
  if (now - refusedSince < kFullscreenPatienceMs && platform::windowManagerMayRun(window))
    return false;
  int w = 0, h = 0;
  const bool known = platform::realWindowSize(window, w, h);
  SDL_SetWindowFullscreen(window, 0);
  // Leaving a fullscreen it never had, SDL keeps believing in the full size:
  // it learns the window's real size again, and the layout follows at once.
  if (known && w > 0 && h > 0) SDL_SetWindowSize(window, w, h);
  log.error("Fullscreen was not granted (no window manager?): staying in the window");
  refusedSince = 0;
  return true;
}

// Keeps the engine's display and the input scaling on the current window size.
void followOutputSize(const Window& w, eng::Engine& engine, platform::SdlInput& input) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(w.window, &ww, &wh);
  if (SDL_GetRendererOutputSize(w.renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  input.setSizes(ww, wh, ow, oh);
  engine.display() = {ow, oh};
}

// True once the window was closed (or SDL turned a signal into a quit):
// looked at without taking the event, which the frame loop still handles.
bool quitPending() {
  SDL_PumpEvents();
  SDL_Event e;
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

int runGame(const Window& w, const Options& o, platform::SingleInstance* instance) {
  platform::SdlInput input;
  int ow = o.width, oh = o.height;
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);

  eng::EngineConfig cfg;
  cfg.profileDir = o.profile.empty() ? defaultProfileDir() : o.profile;
  cfg.seed = o.seedGiven ? o.seed : SDL_GetPerformanceCounter();
  cfg.display = {ow, oh};
  cfg.echoLog = true;
  const char* verbose = std::getenv("MORVANE_LOG");
  cfg.echoInfo = verbose && *verbose && std::string(verbose) != "0";
  cfg.writerThread = true;  // no disk wait inside a frame
  eng::Engine engine(cfg);
  const Uint64 startTicks = SDL_GetTicks64();
  engine.setRealClock([startTicks] { return (SDL_GetTicks64() - startTicks) / 1000.0; });
  registerAll(engine.registry());
  addDumpSections(engine);
  Services services = installServices(engine, o);

  platform::SdlRenderer view(engine, w.renderer, true);
  platform::SdlOs os(engine.log(), [&view](const std::string& s) { view.showNotice(s); });
  engine.setRenderer(&view);
  engine.setOs(&os);
  // Opens the audio subsystem itself: without a device the game still runs, silent.
  std::unique_ptr<eng::AudioOut> audio = platform::makeDesktopAudio(engine.log());
  engine.setAudio(audio.get());
  followOutputSize(w, engine, input);
  engine.log().info(w.rendererWhy);

  if (const int rc = openFirstScreen(engine, o)) return rc;

  eng::Host host(engine);
  // The same stop path as a headless run: SIGINT, SIGTERM or the window
  // closed end a script between two frames, and the loop after it at once.
  // For a window a signal is a close (SDL turns it into the quit event), as a
  // session ending sends it: the game is put away as on any close and the
  // exit is a normal one.
  host.setStopRequest(quitPending);
  // A script runs first, at the host's fixed frame time (each frame still shows).
  int rc = runScriptOption(host, o.script);
  if (rc == 2) {
    engine.closeScreen();
    engine.setRenderer(nullptr);
    engine.setOs(nullptr);
    engine.setAudio(nullptr);
    return rc;
  }

  // --replay FILE: the file plays from the next frame on; its end closes the window.
  std::shared_ptr<WindowReplay> replay = o.replay.empty() ? nullptr : startWindowReplay(engine, o);
  if (!o.replay.empty() && !replay) rc = 3;
  bool running = rc == 0;
  bool quitAsked = false;
  long frames = 0;
  Uint64 refusedFullscreenSince = 0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [freq] { return SDL_GetPerformanceCounter() / freq; };
  platform::FramePacer pacer(refreshSeconds(w.window));
  Uint64 last = SDL_GetPerformanceCounter();
  double waited = 0;  // the timed step the last idle wait was for, in seconds (infinity: input)
  std::vector<eng::InputEvent> events;
  // A second start asks from its listener thread; the event wakes the loop.
  const Uint32 raiseEvent = SDL_RegisterEvents(1);
  if (instance && raiseEvent != static_cast<Uint32>(-1))
    instance->listen([raiseEvent] {
      SDL_Event ev{};
      ev.type = raiseEvent;
      SDL_PushEvent(&ev);
    });
  auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) running = false, quitAsked = true;
    if (e.type == raiseEvent && raiseEvent != static_cast<Uint32>(-1)) {
      engine.log().info("A second start: window brought to the front");
      SDL_RestoreWindow(w.window);
      SDL_RaiseWindow(w.window);
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
      toggleFullscreen(w.window);
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
      view.dropTextures();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      view.representLast();  // uncovered: the last frame is still the current one
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      view.forgetShown();  // SDL may have made the window new pixels, even at an old size
    events.clear();
    input.translate(e, events);
    for (auto& ev : events) engine.pushEvent(ev);
  };
  while (running && (o.frames < 0 || frames < o.frames)) {
    SDL_Event e;
    if (input.asleep()) {
      // Minimised or hidden: sleep until something happens.
      if (SDL_WaitEvent(&e)) handle(e);
      last = SDL_GetPerformanceCounter();
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (!running) break;
    if (input.asleep()) continue;
    if (fullscreenGranted(w.window, engine.log(), refusedFullscreenSince))
      followOutputSize(w, engine, input);

    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = platform::FramePacer::stepAfter((now - last) / freq, waited, kMaxFrameTime);
    last = now;
    waited = 0;
    engine.frame(dt);  // renders and presents when a screen is open and something changed
    if (!engine.screen()) view.renderEmpty();
    ++frames;
    if (replay && replay->ended) break;
    const double start = now / freq;
    if (view.presented()) {
      pacer.presented(view.lastPresentSeconds());
      const double rest = pacer.sleepAfterPresent(start, seconds());
      if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
    } else if (!engine.awaitsFirstFrame()) {
      // Nothing to show: sleep until input arrives or the next timed step is due
      // (a new screen's first frame runs at once).
      double until = std::min(engine.idleSeconds(), view.secondsToChange());
      if (refusedFullscreenSince != 0) until = std::min(until, kMaxFrameTime);  // its patience
      const double wait = pacer.idleWait(start, seconds(), until);
      // Replayed whole, a wait for input only too: nothing timed was due, and
      // the game clock (the home button's block, say) still follows the wall.
      waited = until;
      if (std::isinf(wait))
        SDL_WaitEvent(nullptr);
      else if (wait > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
  }

  // Closing the window (or SIGTERM) ends the app as the system's pause would
  // before it stops one: a game that saves only then (Block) keeps its game.
  if (quitAsked && engine.screen()) {
    engine.pushEvent(eng::InputEvent{eng::InputEvent::Type::AppPause});
    engine.frame(0);
  }

  if (replay && rc == 0) rc = endWindowReplay(engine, *replay);
  if (!o.screenshot.empty() && !view.screenshot(o.screenshot)) {
    std::cerr << "morvane: cannot write screenshot " << o.screenshot << "\n";
    rc = 1;
  }
  if (!o.dump.empty() && !host.writeDump(o.dump)) {
    std::cerr << "morvane: cannot write dump " << o.dump << "\n";
    rc = 1;
  }
  engine.closeScreen();
  engine.setRenderer(nullptr);
  engine.setOs(nullptr);
  engine.setAudio(nullptr);
  return rc;
}

}  // namespace

int runDesktop(const Options& o, platform::SingleInstance* instance) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  bool started = false;
  {
    const platform::QuietSessionBus quiet;  // for SDL's start only
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) {
    std::cerr << "morvane: SDL_Init: " << SDL_GetError() << "\n";
    return 1;
  }
  // Without controller support the game is still played by pointer and keys.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::cerr << "morvane: no game controllers: " << SDL_GetError() << "\n";
  if (TTF_Init() != 0) std::cerr << "morvane: TTF_Init: " << TTF_GetError() << "\n";
  int rc = 1;
  Window w = openWindow(o);
  if (w.renderer) {
    platform::SdlInput::configureSdl();
    rc = runGame(w, o, instance);
  }
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  TTF_Quit();
  SDL_Quit();
  return rc;
}

}  // namespace app
