#pragma once
// Paces the desktop loop to the display without trusting a renderer's vsync
// claim: it watches how long each present takes and, unless presents really
// wait for the display, sleeps the rest of the refresh itself. Frames that draw
// nothing wait for input instead, up to the next timed step (or for ever).

#include <array>

namespace platform {

class FramePacer {
 public:
  explicit FramePacer(double refreshSeconds);

  double refreshSeconds() const { return refresh_; }
  // A present took this long.
  void presented(double presentSeconds);
  // True once the recent presents show that presenting waits for the display.
  bool presentWaits() const;
  // After a presented frame that began at frameStart: seconds left to sleep at
  // now. Presented frames keep a beat of one refresh: the next is due one
  // refresh after this one was due, so a frame begun a little late (its events
  // taken first) or early (a sleep cut to whole milliseconds) moves no later
  // one and the loop presents once a refresh, not a little more often. A frame
  // begun half a refresh or more off the beat (woken by input after an idle
  // wait, after a stall) starts it anew.
  double sleepAfterPresent(double frameStart, double now);
  // When a frame that begins at start counts as begun, for its step: the time
  // it was due on the beat when it begins within a quarter refresh of it (for
  // the first frame of that beat only), else start. On the beat every frame
  // then steps exactly one refresh, so a game's fixed steps of one refresh
  // come one a frame, not none in one and two in the next as sleeps jitter.
  double frameTime(double start);
  // After a frame that drew nothing: how long to wait for input, given the
  // engine's seconds until its next timed step (infinity: until input comes).
  double idleWait(double frameStart, double now, double untilTimedStep) const;
  // The step of the frame after a wait of waited seconds that ran elapsed:
  // a stall (a stopped process, a suspended machine) is not replayed beyond
  // maxStep, but an idle wait the loop chose is, since nothing ran meanwhile.
  static double stepAfter(double elapsed, double waited, double maxStep);

 private:
  double refresh_;
  std::array<double, 8> recent_{};  // the last presents' durations
  int count_ = 0;
  double due_ = 0;          // when the next presented frame is due on the beat
  bool onBeat_ = false;     // a frame has presented: due_ holds
  bool beatTaken_ = false;  // a frame has begun at due_ already
};

}  // namespace platform
