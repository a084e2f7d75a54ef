#pragma once
// The Breaker screen's contact with the SDK's rewarded video, which the SDK
// keeps as one object for the whole process. Its handlers act on this screen's
// game, so they are removed before the screen is left (at game over, on the way
// to "MainMenu", and in any case when this controller goes). The game is
// reached only through RewardedVideoHost.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ad_sdk.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace ads {

class RewardedVideoHost;

class AdRewardVideoController : public eng::Component {
 public:
  AdRewardVideoController();

  // Ad unit identifier, from the build's configuration ("ads.banner_REWARD").
  std::string banner_REWARD;
  // The SDK's shared video while this screen holds its handlers; null otherwise.
  std::shared_ptr<eng::RewardedVideoAd> rewardBasedVideo;
  // True once a video has loaded; false after it closed or a load failed.
  bool rewardAd_AdLoaded_Bool = false;
  // The screen's Breaker controller, found on the first frame.
  eng::Ref<eng::Component> breaker_GameController;

  // Takes the shared video, asks for one and registers the four handlers.
  void InitializeRewardBasedAd();
  void LoadRewardBasedAd();
  // Shows a loaded video, telling the game first; nothing when none is loaded.
  void ShowRewardBasedAd();
  // Removes the four handlers and lets go of the shared video.
  void UnRegisterDelegateForRewardAd();

  void start() override;
  void onDestroy() override;
  std::string typeName() const override { return "AdRewardVideoController"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  void RegisterDelegateForRewadrdAd();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoRewarded(const eng::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  RewardedVideoHost* host();
  template <class... A>
  std::function<void(A...)> weakly(void (AdRewardVideoController::*fn)(A...));

  eng::AdHandlerId loadedHandler_ = 0, rewardedHandler_ = 0, closedHandler_ = 0, failedHandler_ = 0;
};

}  // namespace ads
