#pragma once
// The app's one contact with the advertising SDK for banners and interstitials:
// starts the SDK, runs the Block banner and the game-over interstitial of
// VorovUv and Block. One per screen that deals with advertising.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ad_sdk.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace ads {

class AdController : public eng::Component {
 public:
  AdController();

  // Ad unit identifiers, from the build's configuration ("ads.<field>").
  std::string banner_BLOCK;
  std::string bannerGameOver_VOROVUV_MATCH;
  std::string bannerGameOver_BLOCK;
  std::string bannerGameOver_BLOCK_MATCH;
  std::string bannerInGame_BREAKER;
  // The game-over identifier last chosen for Block.
  std::string bannerGameOver;

  std::shared_ptr<eng::BannerView> bannerV;
  // True from the banner's load request until it is destroyed.
  bool bannerVBool = false;
  // This screen's one interstitial.
  std::shared_ptr<eng::InterstitialAd> interstitial;
  eng::RoutineHandle IsShowBannerInGame_Breaker_Coroutine;

  // Starts the SDK; its completion needs nothing.
  void InitializeAppId();

  void LoadBannerV_Block();
  void ShowBannerV();
  void HideBannerV();
  void DestroyBannerV_Block();

  void LoadBannerGameOver_VorovUv();
  void LoadBannerGameOver_Block();
  // Shows a loaded game-over interstitial, else opens "GameOver" at once.
  void ShowBannerGameOver();
  void DestroyBannerGameOver();
  // Waits one frame, then opens "GameOver".
  eng::Routine LoadGameOver_Coroutine();

  void start() override;
  void onDestroy() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  static eng::AdRequest newRequest();
  void loadGameOverInterstitial(const std::string& unitId);
  void HandleBannerFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToLoad(const std::string& message);
  // Wraps a handler so it does nothing once this controller is gone.
  template <class... A>
  std::function<void(A...)> weakly(void (AdController::*fn)(A...));

  eng::AdHandlerId bannerFailedHandler_ = 0;
  eng::AdHandlerId interstitialClosedHandler_ = 0;
  eng::AdHandlerId interstitialFailedHandler_ = 0;
};

}  // namespace ads
