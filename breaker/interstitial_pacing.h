#pragma once
// How Breaker paces its advertising between levels: by the level counter n
// taken before it is increased (2 at every game start, +1 per completed level,
// 0 once an interstitial is shown), which step the level end takes. The
// interstitial is offered after the 2nd completed level and then after every
// 4th; one not ready at its turn is offered again after each following level.
//
// Pure: no engine.

#include <cstdint>

namespace breaker {

enum class LevelAdStep {
  OfferInterstitial,   // n >= 3: show one that is loaded, else load one
  InterstitialFirst,   // n = 0 or 2: load a missing interstitial, else top up the video
  RewardedVideoFirst,  // n = 1: top up the video, else load a missing interstitial
  Nothing,             // any other n
};

LevelAdStep levelAdStep(int32_t n);

// Seconds of game clock after a rewarded video's load before the level end
// (and a restart) may ask for another one.
inline constexpr double kRewardReloadAfterLevel = 240;
inline constexpr double kRewardReloadAfterRestart = 360;

// True when more than gap seconds of game clock have passed since lastLoad.
inline bool rewardReloadDue(double clock, double lastLoad, double gap) {
  return clock - lastLoad > gap;
}

}  // namespace breaker
