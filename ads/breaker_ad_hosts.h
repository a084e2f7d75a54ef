#pragma once
// What the advertising controllers call back on the Breaker screen. ads/ never
// sees a game's headers: the Breaker controller derives from these two (next to
// eng::Component), and AdController and AdRewardVideoController find it on
// their screen on their first frame. On other screens nothing implements them
// and the Breaker steps do nothing.

namespace ads {

// The Breaker interstitial's side of the game: the show routine marks it as
// about to show, the opening event as open, and its close (or its absence)
// hands over to the game's one hand-over routine.
class BreakerInterstitialHost {
 public:
  virtual ~BreakerInterstitialHost() = default;
  // Interstitial_InShow_Bool; set true when a show begins.
  virtual void setInterstitial_InShow_Bool(bool on) = 0;
  // Interstitial_IsOpen; set true when the interstitial opens.
  virtual void setInterstitial_IsOpen(bool on) = 0;
  // Carries out whatever the game has pending (next level, restart, leaving, game over).
  virtual void LoadStateForBreaker() = 0;
};

// The rewarded video's side of the game: the no-lives continue.
class RewardedVideoHost {
 public:
  virtual ~RewardedVideoHost() = default;
  // Just before a loaded video is shown: the menu's buttons stop, the countdown stops.
  virtual void For_ShowRewardBasedAd() = 0;
  // The player earned the reward.
  virtual void For_HandleRewardBasedVideoRewarded() = 0;
  // The video closed, rewarded or not.
  virtual void For_HandleRewardBasedVideoClosed() = 0;
  // TimeSinceLastLoad_RewardAd: the screen's game clock when a video finished loading.
  virtual void setTimeSinceLastLoad_RewardAd(float clock) = 0;
};

}  // namespace ads
