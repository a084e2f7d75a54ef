#include "app/desktop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/replays.h"
#include "engine/host.h"
#include "platform/picture_cache.h"
#include "platform/renderer_choice.h"
#include "platform/sdl_input.h"
#include "platform/sdl_loop.h"
#include "platform/sdl_os.h"
#include "platform/sdl_renderer.h"
#include "platform/session_bus.h"
#include "platform/single_instance.h"

namespace app {

namespace {

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererWhy;  // logged once the engine's log exists
};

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

// While SDL starts (mostly waiting on the X server), the engine boots and the
// first screen is built on a thread of its own; on the software renderer,
// without a picture cache for that screen, its first frame's pictures are
// then drawn too, unless they come to more than this (1080x1920 needs some
// 13 MB: made ahead they would all be held at once, raising the start's peak).
constexpr size_t kFirstPicturesBudget = 8u << 20;

struct EarlyStart {
  std::unique_ptr<Run> run = std::make_unique<Run>();
  int booted = 0;
  std::shared_ptr<platform::SdlRenderer::FirstPictures> pictures;
};

void startEarly(EarlyStart& early, const Options& o) {
  early.booted = boot(*early.run, o, RunKind::Window, {o.width, o.height});
  eng::Engine* engine = early.run->engine.get();
  platform::RendererMode mode = platform::RendererMode::Auto;
  platform::parseRendererMode(o.renderer, mode);
  if (early.booted != 0 || !engine || !engine->screen() || mode != platform::RendererMode::Software)
    return;
  const std::string path =
      platform::pictureCachePath(platform::userPictureCacheFolder(), engine->screen()->name());
  const platform::PictureCacheStamp stamp{platform::pictureCacheBuild(buildId()), o.width,
                                          o.height};
  if (path.empty() || stamp.build.empty() || platform::pictureCacheFits(path, stamp)) return;
  early.pictures = platform::SdlRenderer::prepareFirstPictures(*engine, kFirstPicturesBudget);
}

int runGame(const Window& w, const Options& o, platform::SingleInstance* instance,
            EarlyStart& early) {
  if (early.booted != 0) return early.booted;
  Run& run = *early.run;
  eng::Engine& engine = *run.engine;
  // The window and its renderer join the engine the early start made.
  auto loop = std::make_unique<platform::SdlLoop>(
      engine, w.window, w.renderer, platform::SdlLoop::Kind::Window,
      [&engine](std::function<void(const std::string&)> notice) {
        return std::make_unique<platform::SdlOs>(engine.log(), std::move(notice));
      });
  engine.log().info(w.rendererWhy);
  // The pictures a screen first shows are kept for the next start.
  loop->view().setPictureCache(platform::userPictureCacheFolder(),
                               platform::pictureCacheBuild(buildId()));
  loop->view().useFirstPictures(early.pictures);
  // A screen first opened later (a game) draws its pictures side by side.
  loop->view().setFirstFramesSideBySide(kFirstPicturesBudget);
  early.pictures.reset();

  eng::Host host(*run.engine);
  // The same stop path as a headless run: SIGINT, SIGTERM or the window
  // closed end a script between two frames, and the loop after it at once.
  // For a window a signal is a close (SDL turns it into the quit event), as a
  // session ending sends it: the game is put away as on any close and the
  // exit is a normal one.
  host.setStopRequest(platform::SdlLoop::quitPending);
  // A script runs first, at the host's fixed frame time (each frame still shows).
  int rc = runScriptOption(host, o.script);
  if (rc == 2) return rc;

  // --replay FILE: the file plays from the next frame on; its end closes the window.
  std::shared_ptr<WindowReplay> replay =
      o.replay.empty() ? nullptr : startWindowReplay(*run.engine, o);
  if (!o.replay.empty() && !replay) rc = 3;

  if (instance) loop->raiseOnRequest(*instance);
  // An idle screen then sleeps until something happens, a pad's button too.
  loop->watchPads();
  loop->restartClock();
  while (rc == 0 && !loop->quitAsked() && (o.frames < 0 || loop->frames() < o.frames)) {
    loop->step();
    if (replay && replay->ended) break;
  }
  // Closing the window (or SIGTERM) ends the app as the system's pause would
  // before it stops one: a game that saves only then (Block) keeps its game.
  loop->finish();

  if (replay && rc == 0) rc = endWindowReplay(*run.engine, *replay);

  if (!o.screenshot.empty() && !loop->view().screenshot(o.screenshot)) {
    std::cerr << "morvane: cannot write screenshot " << o.screenshot << "\n";
    rc = 1;
  }
  if (!o.dump.empty() && !host.writeDump(o.dump)) {
    std::cerr << "morvane: cannot write dump " << o.dump << "\n";
    rc = 1;
  }
  return rc;
}

}  // namespace

int runDesktop(const Options& o, platform::SingleInstance* instance) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GetTicks64();  // SDL's clock is started before two threads read it
  bool started = false;
  EarlyStart early;
  {
    const platform::QuietSessionBus quiet;  // for SDL's start only
    std::thread engineStart([&] { startEarly(early, o); });
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    engineStart.join();  // the environment is touched again only after this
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
    rc = runGame(w, o, instance, early);
  }
  early.run.reset();  // the engine and its services go before SDL does
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  TTF_Quit();
  SDL_Quit();
  return rc;
}

}  // namespace app
