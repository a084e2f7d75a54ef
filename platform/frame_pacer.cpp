/*
 * Keeps the last present times in a ring and one due time for the beat. sleepAfterPresent advances
 * the due time, and frameTime compares the next start with it. Call presented first, so that the
 * sleep decision counts the present just made.
 */
#include "platform/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace platform {

FramePacer::FramePacer(double refreshSeconds)
    : refresh_(refreshSeconds > 0.001 && refreshSeconds < 0.5 ? refreshSeconds : 1 / 60.0) {}

void FramePacer::presented(double presentSeconds) {
  recent_[count_ % recent_.size()] = presentSeconds;
  ++count_;
}

bool FramePacer::presentWaits() const {
  if (count_ < static_cast<int>(recent_.size())) return false;
  // Most presents must take a good part of a refresh: one slow present proves nothing.
  const long waited =
      std::count_if(recent_.begin(), recent_.end(), [&](double s) { return s >= refresh_ * 0.25; });
  // Three quarters in whole numbers: 6 of 8 gives 24 >= 24, true; 5 gives 20, false.
  return waited * 4 >= static_cast<long>(recent_.size()) * 3;
}

double FramePacer::sleepAfterPresent(double frameStart, double now) {
  if (!onBeat_ || std::abs(frameStart - due_) >= refresh_ / 2) due_ = frameStart;
  due_ += refresh_;
  onBeat_ = true;
  beatTaken_ = false;
  // The beat has already moved on, so frameTime has a due time even when no sleep is needed.
  if (presentWaits()) return 0;
  return std::max(0.0, due_ - now);
}

double FramePacer::frameTime(double start) {
  if (!onBeat_ || beatTaken_ || std::abs(start - due_) >= refresh_ / 4) return start;
  beatTaken_ = true;
  return due_;
}

double FramePacer::idleWait(double frameStart, double now, double untilTimedStep) const {
  const double wait = std::max(untilTimedStep, refresh_);
  return std::max(0.0, frameStart + wait - now);
}

double FramePacer::stepAfter(double elapsed, double waited, double maxStep) {
  // With maxStep 0.1 and waited 2, an elapsed 5 becomes 2; a negative elapsed becomes 0.
  return std::clamp(elapsed, 0.0, std::max(maxStep, waited));
}

}  // namespace platform
