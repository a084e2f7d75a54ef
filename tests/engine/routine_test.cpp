// Timed routines and named delayed calls.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Each mark is stored as text@frame, so one comparison of the trace checks the order of the steps
// and the frame in which each one ran.
struct Owner : Component {
  std::vector<std::string> trace;
  void mark(const std::string& s) {
    trace.push_back(s + "@" + std::to_string(engine().time().frameCount));
  }
};

struct RoutineTest : ::testing::Test {
  // The screen opened in this world holds the component; owner is only a borrowed pointer and must
  // not be used once its object is destroyed.
  TestWorld w;
  Owner* owner = nullptr;
  void SetUp() override {
    w.open("S", [&](Screen& s) { owner = s.createObject("o")->addComponent<Owner>(); });
  }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsThenEachWaitResumesWhenDue) {
  auto body = [](Owner* o) -> Routine {
    o->mark("first");
    co_await nextFrame();
    o->mark("next");
    co_await endOfFrame();
    o->mark("end");
    // The wait starts at the end of frame 1 and needs 0.5 s, which is 30 steps of 1/60 s, so it
    // resumes in frame 31.
    co_await seconds(0.5);
    o->mark("half");
  };
  owner->startRoutine(body(owner));
  ASSERT_EQ(owner->trace, std::vector<std::string>{"first@0"});
  w.step(40);
  EXPECT_EQ(owner->trace, (std::vector<std::string>{"first@0", "next@1", "end@1", "half@31"}));
}

TEST_F(RoutineTest, SecondsStandStillAtTimeScaleZeroAndGoOnAfterwards) {
  auto body = [](Owner* o) -> Routine {
    co_await seconds(1);
    o->mark("done");
  };
  owner->startRoutine(body(owner));
  // 30 frames use up half of the second. The 600 frozen frames add nothing to the wait but still
  // raise frameCount, so the remaining 30 frames end at 30 + 600 + 30 = 660.
  w.step(30);
  w.engine->time().timeScale = 0;
  w.step(600);
  EXPECT_TRUE(owner->trace.empty());
  w.engine->time().timeScale = 1;
  w.step(29);
  EXPECT_TRUE(owner->trace.empty());
  w.step(1);
  EXPECT_EQ(owner->trace, std::vector<std::string>{"done@660"});
}

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrameOn) {
  int checks = 0;
  // True from the start, so only the rule that the first check waits for the next frame can hold
  // the routine back.
  bool go = true;
  // The coroutine reads checks and go through this closure, which therefore has to outlive the
  // routine; the owner comes in as a parameter, which the coroutine frame keeps itself.
  auto body = [&](Owner* o) -> Routine {
    co_await until([&] {
      ++checks;
      return go;
    });
    o->mark("passed");
  };
  owner->startRoutine(body(owner));
  EXPECT_EQ(checks, 0);
  w.step(1);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(owner->trace, std::vector<std::string>{"passed@1"});
}

TEST_F(RoutineTest, StopByHandleEvenFromInsideAndStopTwiceIsHarmless) {
  RoutineHandle h;
  auto selfStop = [&](Owner* o) -> Routine {
    // The first step runs inside startRoutine, before h is assigned. Without this wait,
    // stopRoutine would get an empty handle and the routine would go on.
    co_await nextFrame();
    o->mark("before");
    o->stopRoutine(h);  // stops itself mid-step
    co_await nextFrame();
    o->mark("never");
  };
  h = owner->startRoutine(selfStop(owner));
  EXPECT_TRUE(h.running());
  // A copy refers to the same routine, so it must also see the stop made through h.
  RoutineHandle copy = h;
  w.step(3);
  EXPECT_EQ(owner->trace, std::vector<std::string>{"before@1"});
  EXPECT_FALSE(copy.running());
  copy.stop();
  owner->stopRoutine(copy);

  auto finishes = [](Owner* o) -> Routine {
    o->mark("instant");
    co_return;
  };
  // The body ends during startRoutine, so the handle that comes back already belongs to a finished
  // routine, and stopping it must do nothing.
  RoutineHandle done = owner->startRoutine(finishes(owner));
  EXPECT_FALSE(done.running());
  done.stop();
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  auto forever = [](Owner* o) -> Routine {
    for (;;) {
      co_await nextFrame();
      o->mark("tick");
    }
  };
  RoutineHandle h = owner->startRoutine(forever(owner));
  w.step(2);
  w.screen().destroy(&owner->object());
  w.step(1);  // still ticks in the frame of the destroy; removed at its end
  EXPECT_FALSE(h.running());
  EXPECT_EQ(w.screen().routineCount(), 0u);
}

TEST_F(RoutineTest, InvokeCountsGameSecondsAndCancelsByName) {
  int a = 0, b = 0;
  owner->invoke("A", 0.25, [&] { ++a; });
  owner->invoke("B", 0.25, [&] { ++b; });
  EXPECT_TRUE(owner->isInvoking("A"));
  owner->cancelInvoke("B");
  // 0.25 s is 15 steps of 1/60 s: nothing may fire after 14, and A fires on the 15th. B was
  // cancelled before it came due and stays at zero.
  w.step(14);
  EXPECT_EQ(a, 0);
  w.step(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(owner->isInvoking("A"));
}

// How long the desktop loop may sleep between frames with nothing drawn.
TEST(IdleSeconds, ZeroForAFirstFrameThenTheNextTimedStepOrAWakeRequestElseInputOnly) {
  struct Blinker : Component {
    double every = -1;  // < 0: asks for nothing
    void update() override {
      if (every >= 0) engine().wakeWithin(every);
    }
  };
  constexpr double kNever = std::numeric_limits<double>::infinity();
  TestWorld w;
  Owner* owner = nullptr;
  Blinker* blinker = nullptr;
  w.open("S", [&](Screen& s) {
    owner = s.createObject("o")->addComponent<Owner>();
    blinker = s.createObject("b")->addComponent<Blinker>();
  });
  EXPECT_TRUE(w.engine->awaitsFirstFrame());
  EXPECT_EQ(w.engine->idleSeconds(), 0) << "a new screen's first frame is not waited for";
  w.step();
  EXPECT_FALSE(w.engine->awaitsFirstFrame());
  EXPECT_EQ(w.engine->idleSeconds(), kNever) << "nothing but input changes this screen";

  blinker->every = 0.3;
  w.step();
  EXPECT_DOUBLE_EQ(w.engine->idleSeconds(), 0.3);
  blinker->every = -1;
  w.step();
  EXPECT_EQ(w.engine->idleSeconds(), kNever) << "a request holds for the frame that made it";

  auto wait = [](Owner* o) -> Routine {
    co_await seconds(2);
    o->mark("due");
  };
  owner->startRoutine(wait(owner));
  w.step();
  // The step that just ran took 1/60 s off the two seconds. The tolerance allows for rounding in
  // the summed frame times.
  EXPECT_NEAR(w.engine->idleSeconds(), 2 - 1 / 60.0, 1e-9);
  w.engine->time().timeScale = 0.5;
  // The result is in real seconds: about 1.983 game seconds left, divided by a scale of 0.5, gives
  // about 3.967. No step runs in between, so the scale is read at the time of the call.
  EXPECT_NEAR(w.engine->idleSeconds(), 2 * (2 - 1 / 60.0), 1e-9) << "game seconds, slowed";
  w.engine->time().timeScale = 0;
  EXPECT_EQ(w.engine->idleSeconds(), kNever) << "a frozen game's waits stand still";
  w.engine->time().timeScale = 1;

  w.engine->loadScreen("S");
  EXPECT_EQ(w.engine->idleSeconds(), 0) << "a screen change is pending";
  // This step carries out the pending change, and the screen it brings in has yet to run its first
  // frame.
  w.step();
  EXPECT_TRUE(w.engine->awaitsFirstFrame());
}
