#include "platform/sdl_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/sdl_audio.h"
#include "platform/single_instance.h"
#include "platform/window_check.h"

namespace platform {

namespace {

constexpr double kMaxFrameTime = 0.1;  // seconds; a longer stall (a hidden tab) is not replayed
constexpr Uint64 kFullscreenPatienceMs = 1500;  // a window manager may take a while

double refreshSeconds(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1 / 60.0;
}

void toggleFullscreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A fullscreen SDL believes in but the window never got: keep the old size and
// give the request up, at once where no window manager runs, else after a
// while. True while the window is as believed. refusedSince: when the mismatch
// was first seen (0: not seen).
bool fullscreenGranted(SDL_Window* window, eng::Log& log, Uint64& refusedSince) {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ||
      windowHasBelievedSize(window)) {
    refusedSince = 0;
    return true;
  }
  const Uint64 now = SDL_GetTicks64();
  if (refusedSince == 0) refusedSince = now;
  if (now - refusedSince < kFullscreenPatienceMs && windowManagerMayRun(window)) return false;
  int w = 0, h = 0;
  const bool known = realWindowSize(window, w, h);
  SDL_SetWindowFullscreen(window, 0);
  // Leaving a fullscreen it never had, SDL keeps believing in the full size:
  // it learns the window's real size again, and the layout follows at once.
  if (known && w > 0 && h > 0) SDL_SetWindowSize(window, w, h);
  log.error("Fullscreen was not granted (no window manager?): staying in the window");
  refusedSince = 0;
  return true;
}

double seconds() {
  return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlLoop::SdlLoop(eng::Engine& engine, SDL_Window* window, SDL_Renderer* renderer, Kind kind,
                 const OsMaker& makeOs)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      kind_(kind),
      pacer_(refreshSeconds(window)),
      last_(seconds()) {
  view_ = std::make_unique<SdlRenderer>(engine, renderer, true);
  SdlRenderer* view = view_.get();
  os_ = makeOs([view](const std::string& s) { view->showNotice(s); });
  engine.setRenderer(view);
  engine.setOs(os_.get());
  // Opens the audio subsystem itself: without a device the game still runs,
  // silent. The browser lets the sound play from the first tap or key on.
  audio_ = makeDesktopAudio(engine.log());
  engine.setAudio(audio_.get());
  followOutputSize();
}

SdlLoop::~SdlLoop() {
  engine_.closeScreen();
  engine_.setRenderer(nullptr);
  engine_.setOs(nullptr);
  engine_.setAudio(nullptr);
  if (padWatch_) {
    padWatch_.reset();
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");  // SDL's own way again
  }
}

void SdlLoop::restartClock() {
  last_ = seconds();
}

bool SdlLoop::watchPads(std::vector<DeviceFolder> folders) {
  if (kind_ != Kind::Window || padWatch_) return padWatch_ != nullptr;
  const uint32_t type = SDL_RegisterEvents(1);
  if (type == static_cast<uint32_t>(-1)) return false;
  // Runs on the watch's thread: the event only wakes the loop (SDL_PushEvent
  // may be called from any thread); the step that follows updates the pads.
  auto watch = std::make_unique<PadWatch>(
      [type] {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
      },
      std::move(folders));
  if (!watch->running()) return false;
  padWatch_ = std::move(watch);
  padChangesSeen_ = input_.padChanges() - 1;  // the first step hands the open pads over
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  return true;
}

// With the pads watched, SDL reads them here only: once per step, before the
// step takes its events (SDL's own pump then leaves them alone).
void SdlLoop::updatePads() {
  if (!padWatch_) return;
  padWatch_->taken();
  const long changes = padWatch_->deviceChanges();
  if (changes != deviceChangesSeen_) {
    deviceChangesSeen_ = changes;
    lastDeviceChange_ = seconds();
  }
  SDL_JoystickUpdate();
}

// The longest idle wait the pads allow (infinity: no limit).
double SdlLoop::padLimit() const {
  if (!padWatch_) return std::numeric_limits<double>::infinity();
  const double since = lastDeviceChange_ < 0 ? -1 : seconds() - lastDeviceChange_;
  return padWaitLimit(input_.padCount(), padsWatched_, since);
}

void SdlLoop::raiseOnRequest(SingleInstance& instance) {
  // The request comes from the listener thread; the event wakes the loop.
  raiseEvent_ = SDL_RegisterEvents(1);
  if (raiseEvent_ == static_cast<uint32_t>(-1)) return;
  const uint32_t type = raiseEvent_;
  instance.listen([type] {
    SDL_Event ev{};
    ev.type = type;
    SDL_PushEvent(&ev);
  });
}

bool SdlLoop::quitPending() {
  SDL_PumpEvents();
  SDL_Event e;
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

// Keeps the engine's display and the input scaling on the current window size.
void SdlLoop::followOutputSize() {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  input_.setSizes(ww, wh, ow, oh);
  engine_.display() = {ow, oh};
}

void SdlLoop::handle(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
    view_->dropTextures();
  if (kind_ == Kind::Window) {
    if (e.type == SDL_QUIT) quitAsked_ = true;
    if (e.type == raiseEvent_ && raiseEvent_ != static_cast<uint32_t>(-1)) {
      engine_.log().info("A second start: window brought to the front");
      SDL_RestoreWindow(window_);
      SDL_RaiseWindow(window_);
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
      toggleFullscreen(window_);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      view_->representLast();  // uncovered: the last frame is still the current one
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      view_->forgetShown();  // SDL may have made the window new pixels, even at an old size
  }
  translated_.clear();
  // A paste goes in as what the clipboard held then, so a recording of the
  // frame holds the text itself.
  if (e.type == SDL_KEYDOWN && !e.key.repeat && isPasteChord(e.key.keysym) && os_)
    if (auto pasted = eng::pastedText(engine_.textInput(), os_->clipboardText()))
      translated_.push_back(std::move(*pasted));
  input_.translate(e, translated_);
  for (auto& ev : translated_) pending_.events.push_back(std::move(ev));
}

void SdlLoop::step() {
  const bool window = kind_ == Kind::Window;
  SDL_Event e;
  if (window && input_.asleep()) {
    // Minimised or hidden: sleep until something happens.
    const double limit = padLimit();
    if (std::isinf(limit) ? SDL_WaitEvent(&e)
                          : SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(limit * 1000))))
      handle(e);
    last_ = seconds();
  }
  updatePads();
  while (SDL_PollEvent(&e)) handle(e);
  if (padWatch_ && input_.padChanges() != padChangesSeen_) {
    padChangesSeen_ = input_.padChanges();
    padsWatched_ = padWatch_->watchNodes(input_.padNodes());
  }
  if (window && (quitAsked_ || input_.asleep())) return;
  if (source_) source_(pending_.events);
  if (!window || fullscreenGranted(window_, engine_.log(), refusedFullscreenSince_))
    followOutputSize();

  const double now = seconds();
  const double begun = window ? pacer_.frameTime(now) : now;
  FrameInput input = std::move(pending_);
  pending_ = {};
  input.dt = FramePacer::stepAfter(begun - last_, waited_, kMaxFrameTime);
  last_ = begun;
  waited_ = 0;
  feed(std::move(input));  // renders and presents when a screen is open and something changed
  if (!engine_.screen()) view_->renderEmpty();
  ++frames_;
  if (afterFrame_) afterFrame_();
  if (window) pace(now);
}

void SdlLoop::feed(FrameInput input) {
  if (relay_) relay_->relay(input);
  for (auto& ev : input.events) engine_.pushEvent(std::move(ev));
  engine_.frame(input.dt);
}

// After a frame that began at start: the rest of the display's refresh when it
// presented, else a sleep until input arrives or the next timed step is due (a
// new screen's first frame runs at once).
void SdlLoop::pace(double start) {
  if (view_->presented()) {
    pacer_.presented(view_->lastPresentSeconds());
    const double rest = pacer_.sleepAfterPresent(start, seconds());
    if (rest > 0) SDL_Delay(static_cast<Uint32>(rest * 1000));
    return;
  }
  if (engine_.awaitsFirstFrame()) return;
  double until = std::min({engine_.idleSeconds(), view_->secondsToChange(), padLimit()});
  if (refusedFullscreenSince_ != 0) until = std::min(until, kMaxFrameTime);  // its patience
  const double wait = pacer_.idleWait(start, seconds(), until);
  // Replayed whole, a wait for input only too: nothing timed was due, and the
  // game clock (the home button's block, say) still follows the wall.
  waited_ = until;
  if (std::isinf(wait))
    SDL_WaitEvent(nullptr);
  else if (wait > 0)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
}

void SdlLoop::finish() {
  if (!quitAsked_ || !engine_.screen()) return;
  FrameInput input = std::move(pending_);
  pending_ = {};
  input.events.push_back(eng::InputEvent{eng::InputEvent::Type::AppPause});
  input.dt = 0;
  feed(std::move(input));
}

}  // namespace platform
