// The SDL loop's step: every frame's input reaches the engine through the one
// relay, in the order it happened, a closed window ends the steps with one
// last frame that puts the app away, and an idle window whose pads are
// watched sleeps until the kernel reports something.

#include "platform/sdl_loop.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/input.h"
#include "platform/renderer_choice.h"
#include "tests/support/test_host.h"

namespace {

using T = eng::InputEvent::Type;

// Keeps every frame it sees; with replace set, runs that frame instead.
struct Recorder : platform::FrameRelay {
  void relay(platform::FrameInput& input) override {
    seen.push_back(input);
    if (replace) input = *replace;
  }
  std::vector<platform::FrameInput> seen;
  std::optional<platform::FrameInput> replace;
};

struct LoopWorld {
  explicit LoopWorld(platform::SdlLoop::Kind kind) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return;
    TTF_Init();
    window = SDL_CreateWindow("t", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    if (window) sdl = platform::createRenderer(window, platform::RendererMode::Software).renderer;
    if (!sdl) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own first events
    loop = std::make_unique<platform::SdlLoop>(
        *world.engine, window, sdl, kind,
        [](std::function<void(const std::string&)>) { return std::unique_ptr<eng::Os>(); });
    loop->setRelay(&recorder);
  }
  ~LoopWorld() {
    loop.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  static void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static std::vector<T> types(const platform::FrameInput& in) {
    std::vector<T> out;
    for (const auto& e : in.events) out.push_back(e.type);
    return out;
  }

  testing_support::TestWorld world{{}, {270, 480}};
  Recorder recorder;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<platform::SdlLoop> loop;
};

TEST(SdlLoop, EveryFrameInputPassesTheRelayInOrderAndWhatItGivesIsWhatRuns) {
  LoopWorld w(platform::SdlLoop::Kind::Page);
  ASSERT_TRUE(w.loop) << SDL_GetError();
  w.world.open("S", [](eng::Screen&) {});
  w.loop->setEventSource([](std::vector<eng::InputEvent>& events) {
    eng::InputEvent typed{T::Text};
    typed.text = "7";
    events.push_back(typed);
  });

  // Posted first, then SDL's, then the run's own source.
  w.loop->post(eng::InputEvent{T::AppPause});
  LoopWorld::pushKey(SDLK_LEFT);
  w.loop->step();
  ASSERT_EQ(w.recorder.seen.size(), 1u);
  EXPECT_EQ(LoopWorld::types(w.recorder.seen[0]),
            (std::vector<T>{T::AppPause, T::KeyDown, T::Text}));
  EXPECT_EQ(w.recorder.seen[0].events[1].key, eng::Key::Left);
  EXPECT_GE(w.recorder.seen[0].dt, 0);
  EXPECT_LE(w.recorder.seen[0].dt, 0.1);
  EXPECT_TRUE(w.world.engine->input().key(eng::Key::Left));

  // A replay: the engine runs the frame the relay gives, not the one measured.
  platform::FrameInput given;
  given.events.push_back(eng::InputEvent{T::KeyUp});
  given.events.back().key = eng::Key::Left;
  given.dt = 0.25;
  w.recorder.replace = given;
  const double before = w.world.engine->time().realtimeSinceStartup;
  LoopWorld::pushKey(SDLK_RIGHT);
  w.loop->step();
  ASSERT_EQ(w.recorder.seen.size(), 2u);
  EXPECT_EQ(w.recorder.seen[1].events[0].key, eng::Key::Right);
  EXPECT_FALSE(w.world.engine->input().key(eng::Key::Left));
  EXPECT_FALSE(w.world.engine->input().key(eng::Key::Right));
  EXPECT_DOUBLE_EQ(w.world.engine->time().unscaledDeltaTime, 0.25);
  EXPECT_DOUBLE_EQ(w.world.engine->time().realtimeSinceStartup - before, 0.25);
  EXPECT_EQ(w.loop->frames(), 2);
}

// The clipboard of the Os service, as the desktop's reads SDL's.
struct ClipboardOs : eng::Os {
  void openUrl(const std::string&) override {}
  void shareText(const std::string&, const std::string&) override {}
  std::string clipboardText() override { return "MVL1 0050"; }
};

TEST(SdlLoop, CtrlVInATextFieldTypesTheClipboardIntoTheFrame) {
  LoopWorld w(platform::SdlLoop::Kind::Page);
  ASSERT_TRUE(w.loop) << SDL_GetError();
  w.loop.reset();
  w.loop = std::make_unique<platform::SdlLoop>(
      *w.world.engine, w.window, w.sdl, platform::SdlLoop::Kind::Page,
      [](std::function<void(const std::string&)>) { return std::make_unique<ClipboardOs>(); });
  w.loop->setRelay(&w.recorder);
  w.world.open("S", [](eng::Screen&) {});
  auto chord = [](SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  chord(SDLK_v, KMOD_LCTRL);  // no text field: nothing is typed
  w.loop->step();
  w.world.engine->setTextInput(true);
  chord(SDLK_v, KMOD_LCTRL);
  w.loop->step();
  chord(SDLK_INSERT, KMOD_LSHIFT);
  w.loop->step();
  ASSERT_EQ(w.recorder.seen.size(), 3u);
  EXPECT_TRUE(w.recorder.seen[0].events.empty());
  for (size_t i : {1u, 2u}) {
    ASSERT_EQ(LoopWorld::types(w.recorder.seen[i]), (std::vector<T>{T::Text})) << i;
    EXPECT_EQ(w.recorder.seen[i].events[0].text, "MVL1 0050");
  }
  EXPECT_EQ(w.world.engine->input().text, "MVL1 0050");
  w.world.engine->setTextInput(false);
}

TEST(SdlLoop, AClosedWindowRunsNoFrameThenOneLastThatPutsTheAppAway) {
  LoopWorld w(platform::SdlLoop::Kind::Window);
  ASSERT_TRUE(w.loop) << SDL_GetError();
  w.world.open("S", [](eng::Screen&) {});
  LoopWorld::pushKey(SDLK_SPACE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(platform::SdlLoop::quitPending());

  w.loop->step();
  EXPECT_TRUE(w.loop->quitAsked());
  EXPECT_EQ(w.loop->frames(), 0);
  EXPECT_TRUE(w.recorder.seen.empty());

  // The events taken before the close still reach the engine, then the pause.
  w.loop->finish();
  ASSERT_EQ(w.recorder.seen.size(), 1u);
  EXPECT_EQ(LoopWorld::types(w.recorder.seen[0]), (std::vector<T>{T::KeyDown, T::AppPause}));
  EXPECT_EQ(w.recorder.seen[0].dt, 0);
}

TEST(SdlLoop, APageIsNotStoppedBySdlsQuit) {
  LoopWorld w(platform::SdlLoop::Kind::Page);
  ASSERT_TRUE(w.loop) << SDL_GetError();
  w.world.open("S", [](eng::Screen&) {});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w.loop->step();
  EXPECT_FALSE(w.loop->quitAsked());
  EXPECT_EQ(w.loop->frames(), 1);
  w.loop->finish();  // nothing: the page decides when it stops
  EXPECT_EQ(w.recorder.seen.size(), 1u);
}

TEST(SdlLoop, AnIdleWindowWithWatchedPadsSleepsUntilADeviceComes) {
  LoopWorld w(platform::SdlLoop::Kind::Window);
  ASSERT_TRUE(w.loop) << SDL_GetError();
  testing_support::TempDir dev;
  if (!w.loop->watchPads({{dev.path, {"event"}}})) GTEST_SKIP() << "no inotify here";
  // SDL leaves its pads to the step, so it has no timed look of its own.
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE));
  w.world.open("S", [](eng::Screen&) {});
  w.loop->step();  // the first frame, drawn and shown

  // The next step draws nothing and sleeps with nothing timed: only the device
  // wakes it (a watchdog quits a loop that slept through it).
  std::mutex m;
  std::condition_variable cancelled;
  bool done = false;
  std::thread device([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ofstream(dev.path + "/event7").put('x');
    std::unique_lock<std::mutex> lock(m);
    if (!cancelled.wait_for(lock, std::chrono::seconds(10), [&] { return done; })) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  w.loop->step();
  {
    const std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  cancelled.notify_all();
  device.join();
  EXPECT_FALSE(platform::SdlLoop::quitPending());
  SDL_Event e;
  EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);  // the wake
  EXPECT_EQ(w.loop->frames(), 2);

  w.loop.reset();  // SDL's own way again
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_FALSE));
}

}  // namespace
