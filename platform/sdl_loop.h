#pragma once
// The SDL app's frame loop, one step at a time: the desktop calls step() from
// its while loop, the page once per animation frame of the browser. A step
// takes SDL's events (the window's own ones handled here, the rest turned into
// engine events), measures the frame's time and runs the frame; in a window
// it then waits as the frame pacer says.
//
// Everything the engine is given from outside passes through one place,
// feed(): the events of the frame, in order, and its step in seconds. A
// FrameRelay set there sees each frame's input before the engine does and may
// keep it (a recording) or put another in its place (a replay).

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/services.h"
#include "platform/frame_pacer.h"
#include "platform/pad_watch.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer.h"

namespace platform {

class SingleInstance;

// What the engine is given for one frame.
struct FrameInput {
  std::vector<eng::InputEvent> events;  // in the order they happened
  double dt = 0;                        // unscaled seconds
};

// Stands between the loop and the engine (see feed()).
class FrameRelay {
 public:
  virtual ~FrameRelay() = default;
  // Called once per frame, before the engine runs it; may change the input.
  virtual void relay(FrameInput& input) = 0;
};

class SdlLoop {
 public:
  enum class Kind {
    Window,  // the desktop: paced to the display, idle waits, F11, a minimised window sleeps
    Page,    // the browser: its animation frames pace the steps; it decides when to stop
  };
  // The OS service, made with the loop's way of showing a short notice on screen.
  using OsMaker = std::function<std::unique_ptr<eng::Os>(std::function<void(const std::string&)>)>;

  // Draws to renderer (in window) and puts the view, the OS service and the
  // audio output into engine, the display following the window's size.
  SdlLoop(eng::Engine& engine, SDL_Window* window, SDL_Renderer* renderer, Kind kind,
          const OsMaker& makeOs);
  // Closes the screen while its services live, then takes them out of the engine.
  ~SdlLoop();
  SdlLoop(const SdlLoop&) = delete;
  SdlLoop& operator=(const SdlLoop&) = delete;

  SdlRenderer& view() { return *view_; }
  eng::Engine& engine() { return engine_; }

  // Events of the run's own sources, taken after SDL's in every step (the
  // page's typed text).
  void setEventSource(std::function<void(std::vector<eng::InputEvent>&)> source) {
    source_ = std::move(source);
  }
  // Called after every frame (the page stores its profile and counts the frame).
  void setAfterFrame(std::function<void()> after) { afterFrame_ = std::move(after); }
  // Every frame's input passes through relay (nullptr: none). Not owned.
  void setRelay(FrameRelay* relay) { relay_ = relay; }
  // A later start with the same profile asks through instance: the window
  // comes to the front.
  void raiseOnRequest(SingleInstance& instance);

  // In a window: the game pads are looked at only when the kernel reports
  // something on their nodes or in folders (a pad's input, a pad plugged in or
  // pulled out), in place of SDL's timed looks while the loop sleeps. False,
  // with SDL keeping its own way, where that cannot be watched.
  bool watchPads(std::vector<DeviceFolder> folders = PadWatch::deviceFolders());

  // The frame time counts from now (after a script ran at its own pace).
  void restartClock();
  // One pass of the loop: events, a frame unless the window sleeps or was
  // closed, and in a window the wait after it.
  void step();
  // An event for the next frame, before SDL's (the page's visibility).
  void post(eng::InputEvent e) { pending_.events.push_back(std::move(e)); }
  // Runs the engine's frame on input, through the relay: the one way in.
  void feed(FrameInput input);

  // The window was closed (or SDL turned a signal into its quit event).
  bool quitAsked() const { return quitAsked_; }
  // Frames the steps ran.
  long frames() const { return frames_; }
  // After a quit: the app is put away as the system's pause would before it
  // stops one, in one last frame (a game that saves only then keeps its game).
  void finish();

  // True once SDL holds a quit event, looked at without taking it (which the
  // step still does): the stop request of a script run in a window.
  static bool quitPending();

 private:
  void handle(const SDL_Event& e);
  void followOutputSize();
  void pace(double start);
  void updatePads();
  double padLimit() const;

  eng::Engine& engine_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Kind kind_;
  SdlInput input_;
  std::unique_ptr<SdlRenderer> view_;
  std::unique_ptr<eng::Os> os_;
  std::unique_ptr<eng::AudioOut> audio_;
  std::function<void(std::vector<eng::InputEvent>&)> source_;
  std::function<void()> afterFrame_;
  FrameRelay* relay_ = nullptr;
  FramePacer pacer_;
  FrameInput pending_;  // events taken since the last frame
  std::vector<eng::InputEvent> translated_;
  double last_ = 0;    // seconds (performance counter): when the last frame counts as begun
  double waited_ = 0;  // the timed step the last idle wait was for (infinity: input)
  uint64_t refusedFullscreenSince_ = 0;
  uint32_t raiseEvent_ = static_cast<uint32_t>(-1);
  std::unique_ptr<PadWatch> padWatch_;  // set: SDL updates its pads only when the step asks
  long padChangesSeen_ = 0;             // SdlInput's count the watched nodes follow
  int padsWatched_ = 0;
  long deviceChangesSeen_ = 0;
  double lastDeviceChange_ = -1;  // seconds (performance counter); -1: none seen
  bool quitAsked_ = false;
  long frames_ = 0;
};

}  // namespace platform
