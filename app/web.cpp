#include "app/web.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/host.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer.h"
#include "platform/web/web_os.h"
#include "platform/web/web_profile.h"

// The page's script (platform/web/morvane-page.js) counts the frames, shows the
// game once its first frame is drawn, and hears of a start that failed.
// The C++ formatter leaves the JavaScript below alone.
// clang-format off
EM_JS(void, morvane_page_frame, (), {
  if (Module.morvaneFrame) Module.morvaneFrame();
});
EM_JS(void, morvane_page_failed, (const char* why), {
  if (Module.morvaneFailed) Module.morvaneFailed(UTF8ToString(why));
});
// A hidden tab draws no frames and may be closed without another word; a page
// being left (reload, tab closed, link followed) hears pagehide first and may
// be frozen without being hidden: the game pauses on the first of them and
// resumes when the page is back (see morvane_visibility below).
EM_JS(void, morvane_page_watch_lifecycle, (), {
  const away = function() { Module._morvane_visibility(1); };
  const back = function() {
    if (document.visibilityState !== "hidden") Module._morvane_visibility(0);
  };
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") away(); else back();
  });
  window.addEventListener("pagehide", away);
  window.addEventListener("pageshow", function(e) { if (e.persisted) back(); });
  document.addEventListener("freeze", away);
  document.addEventListener("resume", back);
});
// This tab gave the profile to another: it stays out of the folder from now on.
EM_JS(int, morvane_page_profile_given, (), {
  return Module.morvaneGiven ? 1 : 0;
});
// clang-format on

namespace app {

namespace {

constexpr double kMaxFrameTime = 0.1;  // seconds; a longer stall (a hidden tab) is not replayed
constexpr const char* kProfileDir = "/profile";
constexpr const char* kCanvas = "#canvas";

// Everything the run owns. It lives as long as the page: the browser calls step()
// once per animation frame and the run never returns to main().
struct WebRun {
  Options options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  platform::SdlInput input;
  std::unique_ptr<eng::Engine> engine;
  Services services;
  std::unique_ptr<platform::SdlRenderer> view;
  std::unique_ptr<platform::web::WebOs> os;
  std::unique_ptr<eng::AudioOut> audio;
  std::vector<eng::InputEvent> events;
  Uint64 last = 0;
  bool paused = false;  // sent to the background (AppPause) and not back yet
};

// Keeps the engine's display and the input scaling on the canvas's size.
void followOutputSize(WebRun& run) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(run.window, &ww, &wh);
  if (SDL_GetRendererOutputSize(run.renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  run.input.setSizes(ww, wh, ow, oh);
  run.engine->display() = {ow, oh};
}

// The canvas fills the page (its CSS); the window takes that size in CSS pixels,
// and SDL sizes the drawing buffer at the device's pixel ratio and follows resizes.
bool openWindow(WebRun& run) {
  double cw = 0, ch = 0;
  emscripten_get_element_css_size(kCanvas, &cw, &ch);
  const int w = cw > 0 ? static_cast<int>(cw) : run.options.width;
  const int h = ch > 0 ? static_cast<int>(ch) : run.options.height;
  run.window = SDL_CreateWindow("Morvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!run.window) {
    std::cerr << "morvane: SDL_CreateWindow: " << SDL_GetError() << "\n";
    return false;
  }
  run.renderer =
      SDL_CreateRenderer(run.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!run.renderer) {
    std::cerr << "morvane: SDL_CreateRenderer: " << SDL_GetError() << "\n";
    return false;
  }
  return true;
}

// Builds the game once the stored profile is back in its folder.
void startGame(WebRun& run) {
  const Options& o = run.options;
  eng::EngineConfig cfg;
  cfg.profileDir = kProfileDir;
  cfg.seed = o.seedGiven ? o.seed : SDL_GetPerformanceCounter();
  cfg.display = {o.width, o.height};
  cfg.echoLog = true;
  run.engine = std::make_unique<eng::Engine>(cfg);
  eng::Engine& engine = *run.engine;
  const Uint64 startTicks = SDL_GetTicks64();
  engine.setRealClock([startTicks] { return (SDL_GetTicks64() - startTicks) / 1000.0; });
  registerAll(engine.registry());
  addDumpSections(engine);
  run.services = installServices(engine, o);

  run.view = std::make_unique<platform::SdlRenderer>(engine, run.renderer, true);
  platform::SdlRenderer* view = run.view.get();
  run.os = std::make_unique<platform::web::WebOs>(
      engine.log(), [view](const std::string& s) { view->showNotice(s); });
  engine.setRenderer(view);
  engine.setOs(run.os.get());
  // The browser lets the sound play from the first tap or key on.
  run.audio = platform::makeDesktopAudio(engine.log());
  engine.setAudio(run.audio.get());
  followOutputSize(run);

  const auto& names = engine.registry().screenNames();
  if (!names.empty()) engine.openScreen(names.front());
  run.last = SDL_GetPerformanceCounter();
}

void frame(WebRun& run) {
  eng::Engine& engine = *run.engine;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
      run.view->dropTextures();
    run.events.clear();
    run.input.translate(e, run.events);
    for (auto& ev : run.events) engine.pushEvent(ev);
  }
  const std::string typed = run.os->poll();
  if (!typed.empty()) {
    eng::InputEvent ev{eng::InputEvent::Type::Text};
    ev.text = typed;
    engine.pushEvent(ev);
  }
  followOutputSize(run);

  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt = std::min(kMaxFrameTime, double(now - run.last) / SDL_GetPerformanceFrequency());
  run.last = now;
  engine.frame(dt);
  if (!engine.screen()) run.view->renderEmpty();
  platform::web::storeProfileChanges();
  morvane_page_frame();
}

WebRun* theRun = nullptr;  // the page's one run, for the inspection calls below

void step(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (morvane_page_profile_given()) return;
  if (!run.engine) {
    if (!platform::web::profileReady()) return;
    startGame(run);
  }
  frame(run);
}

}  // namespace

int runWeb(const Options& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string why = std::string("SDL_Init: ") + SDL_GetError();
    std::cerr << "morvane: " << why << "\n";
    morvane_page_failed(why.c_str());
    return 1;
  }
  if (TTF_Init() != 0) std::cerr << "morvane: TTF_Init: " << TTF_GetError() << "\n";
  auto* run = new WebRun;  // kept for the page's lifetime: the loop below never returns
  theRun = run;
  run->options = options;
  if (!openWindow(*run)) {
    morvane_page_failed(SDL_GetError());
    return 1;
  }
  platform::SdlInput::configureSdl();
  platform::web::mountProfile(kProfileDir);
  morvane_page_watch_lifecycle();
  // 0: at the browser's display rate. The run unwinds here and lives on in step().
  emscripten_set_main_loop_arg(step, run, 0, true);
  return 0;
}

}  // namespace app

// Inspection from the page (the browser test, a curious player's console): the
// same state dump as the command line's --dump, and where an object is drawn.
extern "C" {

// The state dump as JSON; "{}" before the game has started. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvane_state() {
  static std::string text;
  app::WebRun* run = app::theRun;
  text = run && run->engine ? eng::dumpState(*run->engine).dump() : "{}";
  return text.c_str();
}

// The page went to the background or is being left (1), or came back (0): the
// game pauses as an app sent to the background does, saving what it saves then,
// in a frame run now, whose end stores the profile while the page can still do so.
EMSCRIPTEN_KEEPALIVE void morvane_visibility(int hidden) {
  app::WebRun* run = app::theRun;
  if (!run || !run->engine || morvane_page_profile_given() || run->paused == (hidden != 0)) return;
  run->paused = hidden != 0;
  run->engine->pushEvent(
      eng::InputEvent{hidden ? eng::InputEvent::Type::AppPause : eng::InputEvent::Type::AppResume});
  if (hidden) app::frame(*run);
}

// Another tab takes the profile over: the game pauses and stores as for the
// background, then stops for good in this tab (the page's script then lets go
// of the profile's lock and says where the game went).
EMSCRIPTEN_KEEPALIVE void morvane_yield() {
  app::WebRun* run = app::theRun;
  if (run && run->engine && !run->paused) {
    run->paused = true;
    run->engine->pushEvent(eng::InputEvent{eng::InputEvent::Type::AppPause});
    app::frame(*run);
  }
  emscripten_pause_main_loop();
}

// Where the first active object of that name is drawn: "x y", its centre in CSS
// pixels of the canvas; empty when there is no such object. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvane_where(const char* name) {
  static std::string text;
  text.clear();
  app::WebRun* run = app::theRun;
  eng::Screen* screen = run && run->engine ? run->engine->screen() : nullptr;
  eng::Object* obj = screen ? screen->find(name) : nullptr;
  if (!obj) return text.c_str();
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(run->window, &ww, &wh);
  SDL_GetRendererOutputSize(run->renderer, &ow, &oh);
  const eng::Vec2 px = screen->toScreen(*obj);
  const float x = ow > 0 ? px.x * ww / ow : px.x, y = oh > 0 ? px.y * wh / oh : px.y;
  text = std::to_string(x) + " " + std::to_string(y);
  return text.c_str();
}

}  // extern "C"
