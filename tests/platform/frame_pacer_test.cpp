// The desktop loop's pacing: sleeps out the refresh on a steady beat unless
// presents really wait for the display, and idle frames wait up to the next
// timed step or input.

#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using platform::FramePacer;

constexpr double kRefresh = 1 / 60.0;

TEST(FramePacer, SleepsTheRestOfTheRefreshUnlessPresentsWaitForTheDisplay) {
  struct Case {
    const char* what;
    double present;  // how long every present took
    int presents;
    bool waits;
  };
  const Case cases[] = {
      {"claims vsync but returns at once", 0.0002, 20, false},
      {"too few presents to tell", 0.016, 3, false},
      {"blocks for the refresh", 0.0160, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p(kRefresh);
    for (int i = 0; i < c.presents; ++i) p.presented(c.present);
    EXPECT_EQ(p.presentWaits(), c.waits);
    const double sleep = p.sleepAfterPresent(10.0, 10.004);
    EXPECT_NEAR(sleep, c.waits ? 0.0 : kRefresh - 0.004, 1e-9);
  }
  FramePacer p(kRefresh);
  EXPECT_EQ(p.sleepAfterPresent(10.0, 10.05), 0) << "a late frame never sleeps";
  for (int i = 0; i < 8; ++i) p.presented(0.016);
  for (int i = 0; i < 2; ++i) p.presented(0.0001);  // a few quick ones among slow ones
  EXPECT_TRUE(p.presentWaits());
  EXPECT_DOUBLE_EQ(FramePacer(0).refreshSeconds(), 1 / 60.0) << "no refresh rate known";
}

TEST(FramePacer, PresentedFramesKeepABeatOfOneRefresh) {
  // A loop that takes its events and draws for 2 ms, then sleeps whole
  // milliseconds (cut, as SDL_Delay takes them) and wakes a little late:
  // after 600 frames it is still on the beat, not 600 cut sleeps ahead.
  FramePacer loop(kRefresh);
  double t = 100.0;
  for (int i = 0; i < 600; ++i) {
    const double sleep = loop.sleepAfterPresent(t, t + 0.002);
    t += 0.002 + std::floor(sleep * 1000) / 1000 + 0.0001;
  }
  EXPECT_NEAR(t, 100.0 + 600 * kRefresh, 0.0015);

  struct Case {
    const char* what;
    double start;       // of the next presented frame, in refreshes after one that began at 0
    double sleepUntil;  // in refreshes
  };
  const Case cases[] = {
      {"on the beat", 1, 2},
      {"a little early: a sleep cut to whole milliseconds", 0.95, 2},
      {"woken by input a third into the refresh", 1.3, 2},
      {"woken by input late in the refresh: a new beat", 1.7, 2.7},
      {"after a stall: a new beat", 9.4, 10.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p(kRefresh);
    p.sleepAfterPresent(0, 0.001);
    const double now = c.start * kRefresh + 0.001;
    EXPECT_NEAR(p.sleepAfterPresent(c.start * kRefresh, now), c.sleepUntil * kRefresh - now, 1e-9);
  }
}

TEST(FramePacer, OnTheBeatEveryFrameStepsOneRefresh) {
  // Frames begin up to a millisecond off the beat (sleeps cut to whole
  // milliseconds, wake-ups late by a varying part of one); a game's fixed
  // steps of one refresh, counted as the physics counts them, come one a frame.
  FramePacer p(kRefresh);
  double start = 100.0, last = p.frameTime(start), owed = 0.0002;
  int framesOffOneStep = 0;
  for (int i = 0; i < 300; ++i) {
    const double begun = p.frameTime(start);
    owed += begun - last;
    last = begun;
    int steps = 0;
    for (; owed + 1e-9 >= kRefresh; owed -= kRefresh) ++steps;
    if (i > 0 && steps != 1) ++framesOffOneStep;
    const double sleep = p.sleepAfterPresent(start, start + 0.002);
    start += 0.002 + std::floor(sleep * 1000) / 1000 + (i * 7 % 10) * 0.0001;
  }
  EXPECT_EQ(framesOffOneStep, 0);

  // Off the beat a frame counts from its own start.
  FramePacer q(kRefresh);
  q.sleepAfterPresent(0, 0.001);
  EXPECT_DOUBLE_EQ(q.frameTime(kRefresh - 0.001), kRefresh) << "the first frame of the beat";
  EXPECT_DOUBLE_EQ(q.frameTime(kRefresh + 0.005), kRefresh + 0.005)
      << "woken by input after that frame drew nothing: its beat is taken";
  q.sleepAfterPresent(kRefresh + 0.005, kRefresh + 0.006);
  EXPECT_DOUBLE_EQ(q.frameTime(2 * kRefresh + 0.0045), 2 * kRefresh + 0.0045)
      << "more than a quarter refresh late";
  EXPECT_DOUBLE_EQ(FramePacer(kRefresh).frameTime(5.0), 5.0) << "no beat yet";
}

TEST(FramePacer, IdleFramesWaitForTheNextTimedStepAtLeastARefreshOrForInput) {
  const FramePacer p(kRefresh);
  constexpr double kNever = std::numeric_limits<double>::infinity();
  struct Case {
    double untilStep, wait;
  };
  const Case cases[] = {{0, kRefresh}, {0.05, 0.05}, {9.75, 9.75}, {kNever, kNever}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.untilStep);
    if (c.wait == kNever) {
      EXPECT_EQ(p.idleWait(2.0, 2.01, c.untilStep), kNever) << "no wake-up without input";
      continue;
    }
    EXPECT_NEAR(p.idleWait(2.0, 2.0, c.untilStep), c.wait, 1e-9);
    EXPECT_NEAR(p.idleWait(2.0, 2.01, c.untilStep), std::max(0.0, c.wait - 0.01), 1e-9);
  }
}

TEST(FramePacer, AnIdleWaitIsReplayedWholeButAStallOnlyUpToTheLongestStep) {
  struct Case {
    const char* what;
    double elapsed, waited, step;
  };
  const Case cases[] = {
      {"a frame", 0.016, 0, 0.016},
      {"a stall", 3.0, 0, 0.1},
      {"the wait for a step 9.75 s away", 9.752, 9.75, 9.75},
      {"woken early by input", 1.2, 9.75, 1.2},
      {"a clock that went back", -0.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(FramePacer::stepAfter(c.elapsed, c.waited, 0.1), c.step, 1e-12);
  }
}

}  // namespace
