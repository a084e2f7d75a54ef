/*
 * Maps the level counter to an advertising step; a negative counter gives Nothing.
 */
#include "breaker/interstitial_pacing.h"

namespace breaker {

LevelAdStep levelAdStep(int32_t n) {
  if (n >= 3) return LevelAdStep::OfferInterstitial;
  if (n == 0 || n == 2) return LevelAdStep::InterstitialFirst;
  if (n == 1) return LevelAdStep::RewardedVideoFirst;
  return LevelAdStep::Nothing;
}

}  // namespace breaker
