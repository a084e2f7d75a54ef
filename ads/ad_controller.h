#pragma once
// The app's one contact with the advertising SDK for banners and interstitials:
// starts the SDK, runs the Block banner, the game-over interstitial of VorovUv
// and Block, and the Breaker interstitial. One per screen that deals with
// advertising. The Breaker game is reached only through BreakerInterstitialHost.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ad_sdk.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ads {

class BreakerInterstitialHost;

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
  // The screen's Breaker controller, found on the first frame; empty elsewhere.
  eng::Ref<eng::Component> breaker_GameController;
  // The show routine started last.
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

  // Creates and loads the Breaker interstitial unless one exists (loading or loaded).
  void LoadBannerInGame_Breaker();
  // Replaces a show still waiting with a new one: ShowBannerInGame_Breaker_Coroutine.
  void ShowBannerInGame_Breaker();
  // Marks the show on the game, waits a frame, then shows a loaded interstitial
  // or hands over to LoadStateForBreaker at once.
  eng::Routine ShowBannerInGame_Breaker_Coroutine();
  void DestroyBannerBreakerInGame();
  // The game's tests before it asks for an interstitial.
  bool interstitialExists() const { return interstitial != nullptr; }
  bool interstitialLoaded() const { return interstitial && interstitial->isLoaded(); }

  void start() override;
  void onDestroy() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  static eng::AdRequest newRequest();
  void loadGameOverInterstitial(const std::string& unitId);
  void HandleBannerFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleBreakerInterstitialOpening();
  void HandleBreakerInterstitialClosed();
  void HandleBreakerInterstitialFailedToLoad(const std::string& message);
  BreakerInterstitialHost* breakerHost() const;
  // Destroys this screen's interstitial, whichever placement it serves, and drops its handlers.
  void destroyInterstitial();
  // Wraps a handler so it does nothing once this controller is gone.
  template <class... A>
  std::function<void(A...)> weakly(void (AdController::*fn)(A...));

  eng::AdHandlerId bannerFailedHandler_ = 0;
  eng::AdHandlerId interstitialClosedHandler_ = 0;
  eng::AdHandlerId interstitialFailedHandler_ = 0;
  eng::AdHandlerId interstitialOpeningHandler_ = 0;
};

}  // namespace ads
