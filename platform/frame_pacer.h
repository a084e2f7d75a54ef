#pragma once
// Paces the desktop loop to the display without trusting a renderer's vsync
// claim: it watches how long each present takes and, unless presents really
// wait for the display, sleeps the rest of the refresh itself. Frames that draw
// nothing wait for input instead, up to the next timed step.

#include <array>

namespace platform {

class FramePacer {
 public:
  // The longest an idle frame waits: the loop's longest replayed step.
  static constexpr double kMaxIdleWait = 0.1;

  explicit FramePacer(double refreshSeconds);

  double refreshSeconds() const { return refresh_; }
  // A present took this long.
  void presented(double presentSeconds);
  // True once the recent presents show that presenting waits for the display.
  bool presentWaits() const;
  // After a presented frame that began at frameStart: seconds left to sleep at now.
  double sleepAfterPresent(double frameStart, double now) const;
  // After a frame that drew nothing: how long to wait for input, given the
  // engine's seconds until its next timed step.
  double idleWait(double frameStart, double now, double untilTimedStep) const;

 private:
  double refresh_;
  std::array<double, 8> recent_{};  // the last presents' durations
  int count_ = 0;
};

}  // namespace platform
