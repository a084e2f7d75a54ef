#include "app/web.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/host.h"
#include "platform/sdl_input.h"
#include "platform/sdl_loop.h"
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

constexpr const char* kProfileDir = "/profile";
constexpr const char* kCanvas = "#canvas";

// Everything the run owns. It lives as long as the page: the browser calls
// pageStep() once per animation frame and the run never returns to main().
struct WebRun {
  Options options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Run game;
  std::unique_ptr<platform::SdlLoop> loop;
  platform::web::WebOs* os = nullptr;  // the loop's
  bool paused = false;                 // sent to the background (AppPause) and not back yet
};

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
  boot(run.game, o, RunKind::Page, {o.width, o.height}, [&run](eng::Engine& engine) {
    run.loop = std::make_unique<platform::SdlLoop>(
        engine, run.window, run.renderer, platform::SdlLoop::Kind::Page,
        [&run, &engine](std::function<void(const std::string&)> notice) {
          auto os = std::make_unique<platform::web::WebOs>(engine.log(), std::move(notice));
          run.os = os.get();
          return os;
        });
    // What was typed into the page's hidden text box since the last frame.
    run.loop->setEventSource([&run](std::vector<eng::InputEvent>& events) {
      const std::string typed = run.os->poll();
      if (typed.empty()) return;
      eng::InputEvent ev{eng::InputEvent::Type::Text};
      ev.text = typed;
      events.push_back(std::move(ev));
    });
    run.loop->setAfterFrame([] {
      platform::web::storeProfileChanges();
      morvane_page_frame();
    });
  });
  run.loop->restartClock();
}

WebRun* theRun = nullptr;  // the page's one run, for the inspection calls below

void pageStep(void* arg) {
  WebRun& run = *static_cast<WebRun*>(arg);
  if (morvane_page_profile_given()) return;
  if (!run.loop) {
    if (!platform::web::profileReady()) return;
    startGame(run);
  }
  run.loop->step();
}

// The page was hidden or left, or came back: the game hears it as an app
// sent to the background or brought back.
void setPaused(WebRun& run, bool away) {
  run.paused = away;
  run.loop->post(
      eng::InputEvent{away ? eng::InputEvent::Type::AppPause : eng::InputEvent::Type::AppResume});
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
  run->options.profile = kProfileDir;  // the browser's own, shared by its tabs
  if (!openWindow(*run)) {
    morvane_page_failed(SDL_GetError());
    return 1;
  }
  platform::SdlInput::configureSdl();
  platform::web::mountProfile(kProfileDir);
  morvane_page_watch_lifecycle();
  // 0: at the browser's display rate. The run unwinds here and lives on in pageStep().
  emscripten_set_main_loop_arg(pageStep, run, 0, true);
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
  text = run && run->game.engine ? eng::dumpState(*run->game.engine).dump() : "{}";
  return text.c_str();
}

// The page went to the background or is being left (1), or came back (0): the
// game pauses as an app sent to the background does, saving what it saves then,
// in a frame run now, whose end stores the profile while the page can still do so.
EMSCRIPTEN_KEEPALIVE void morvane_visibility(int hidden) {
  app::WebRun* run = app::theRun;
  if (!run || !run->loop || morvane_page_profile_given() || run->paused == (hidden != 0)) return;
  app::setPaused(*run, hidden != 0);
  if (hidden) run->loop->step();
}

// Another tab takes the profile over: the game pauses and stores as for the
// background, then stops for good in this tab (the page's script then lets go
// of the profile's lock and says where the game went).
EMSCRIPTEN_KEEPALIVE void morvane_yield() {
  app::WebRun* run = app::theRun;
  if (run && run->loop && !run->paused) {
    app::setPaused(*run, true);
    run->loop->step();
  }
  emscripten_pause_main_loop();
}

// Where the first active object of that name is drawn: "x y", its centre in CSS
// pixels of the canvas; empty when there is no such object. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* morvane_where(const char* name) {
  static std::string text;
  text.clear();
  app::WebRun* run = app::theRun;
  eng::Screen* screen = run && run->game.engine ? run->game.engine->screen() : nullptr;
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
