/*
 * Links the SDK's shared rewarded video to the Breaker game: it requests and shows the video and
 * passes its events to the RewardedVideoHost on the same screen. InitializeRewardBasedAd has to
 * come first, since loading, showing and registering do nothing while rewardBasedVideo is null.
 * From then on the events update rewardAd_AdLoaded_Bool and inform the game, until
 * UnRegisterDelegateForRewardAd drops the handlers and the pointer together.
 */
#include "ads/ad_reward_video_controller.h"

#include <nlohmann/json.hpp>

#include "ads/breaker_ad_hosts.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/screen.h"

namespace ads {

AdRewardVideoController::AdRewardVideoController()
    : banner_REWARD(eng::appConfig("ads.banner_REWARD")) {}

template <class... A>
std::function<void(A...)> AdRewardVideoController::weakly(
    void (AdRewardVideoController::*fn)(A...)) {
  // Held weakly because the video lives longer than the screen: a strong pointer inside a handler
  // would keep this controller alive with it.
  std::weak_ptr<AdRewardVideoController> self =
      std::static_pointer_cast<AdRewardVideoController>(shared_from_this());
  return [self, fn](A... args) {
    if (auto c = self.lock()) ((*c).*fn)(args...);
  };
}

void AdRewardVideoController::start() {
  // host() may have run this before the first frame, so a reference already found is kept.
  if (!breaker_GameController)
    if (auto* h = screen().findComponent<RewardedVideoHost>())
      breaker_GameController = dynamic_cast<eng::Component*>(h);
}

RewardedVideoHost* AdRewardVideoController::host() {
  // The game may ask for the video on its own first frame, before ours has run.
  if (!breaker_GameController) start();
  // Still null when the screen has no host; the search is then repeated on the next call.
  return dynamic_cast<RewardedVideoHost*>(breaker_GameController.get());
}

void AdRewardVideoController::onDestroy() {
  // The video outlives the screen: no handler of ours may be left on it.
  UnRegisterDelegateForRewardAd();
}

void AdRewardVideoController::InitializeRewardBasedAd() {
  eng::AdSdk* sdk = engine().adSdk();
  if (!sdk) return;
  eng::RewardedVideoAd& video = sdk->rewardedVideo();
  // The SDK hands out a reference; this turns it into shared ownership. shared_from_this() returns
  // a base type here, hence the cast.
  rewardBasedVideo = std::static_pointer_cast<eng::RewardedVideoAd>(video.shared_from_this());
  LoadRewardBasedAd();
  // The request went out before the handlers were attached, so a load completed by now is picked
  // up by the isLoaded() read below.
  RegisterDelegateForRewadrdAd();
  // A video loaded while another screen held it sends no new loaded event.
  rewardAd_AdLoaded_Bool = rewardBasedVideo->isLoaded();
}

void AdRewardVideoController::LoadRewardBasedAd() {
  if (!rewardBasedVideo) return;
  // Non-personalised, as every request of the app.
  rewardBasedVideo->load(eng::AdRequestBuilder().addExtra("npa", "1").build(), banner_REWARD);
}

void AdRewardVideoController::ShowRewardBasedAd() {
  // Asks the video itself, not rewardAd_AdLoaded_Bool, and does so before the game is told, so the
  // game is not stopped for a video that cannot appear.
  if (!rewardBasedVideo || !rewardBasedVideo->isLoaded()) return;
  if (auto* h = host()) h->For_ShowRewardBasedAd();
  rewardBasedVideo->show();
}

void AdRewardVideoController::RegisterDelegateForRewadrdAd() {
  if (!rewardBasedVideo) return;
  // Registering twice would handle every event twice.
  eng::RewardedVideoAd* video = rewardBasedVideo.get();
  // Removal uses the ids of the previous registration, so it has to come before they are
  // overwritten below.
  for (eng::AdHandlerId id : {loadedHandler_, rewardedHandler_, closedHandler_, failedHandler_})
    video->removeHandler(id);
  loadedHandler_ = video->onLoaded(weakly(&AdRewardVideoController::HandleRewardBasedVideoLoaded));
  rewardedHandler_ =
      video->onRewarded(weakly(&AdRewardVideoController::HandleRewardBasedVideoRewarded));
  closedHandler_ = video->onClosed(weakly(&AdRewardVideoController::HandleRewardBasedVideoClosed));
  failedHandler_ =
      video->onFailedToLoad(weakly(&AdRewardVideoController::HandleRewardBasedVideoFailedToLoad));
}

void AdRewardVideoController::UnRegisterDelegateForRewardAd() {
  // Leaving may unregister once at game over and again in onDestroy(); the second call stops here.
  if (!rewardBasedVideo) return;
  for (eng::AdHandlerId* id :
       {&loadedHandler_, &rewardedHandler_, &closedHandler_, &failedHandler_}) {
    rewardBasedVideo->removeHandler(*id);
    *id = 0;
  }
  // Gives up only this screen's share; the video stays with the SDK for the next screen.
  rewardBasedVideo.reset();
}

void AdRewardVideoController::HandleRewardBasedVideoLoaded() {
  rewardAd_AdLoaded_Bool = true;
  if (auto* h = host()) h->setTimeSinceLastLoad_RewardAd(static_cast<float>(screen().clock()));
}

// The reward's contents are ignored: the game decides what the player gets.
void AdRewardVideoController::HandleRewardBasedVideoRewarded(const eng::AdReward&) {
  if (auto* h = host()) h->For_HandleRewardBasedVideoRewarded();
}

void AdRewardVideoController::HandleRewardBasedVideoClosed() {
  // The flag is cleared after the game's handler returns, so it has not yet been reset during that
  // call.
  if (auto* h = host()) h->For_HandleRewardBasedVideoClosed();
  rewardAd_AdLoaded_Bool = false;
}

void AdRewardVideoController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine().log().info("RewardAd failed to load: " + message);
  // The game gets no call for a failure and can see it only through this flag.
  rewardAd_AdLoaded_Bool = false;
}

void AdRewardVideoController::dumpFields(nlohmann::json& out) const {
  out["banner_REWARD"] = banner_REWARD;
  out["rewardBasedVideo"] = rewardBasedVideo != nullptr;
  out["rewardAd_AdLoaded_Bool"] = rewardAd_AdLoaded_Bool;
}

}  // namespace ads
