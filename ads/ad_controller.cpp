/*
 * Takes one banner and one interstitial through the SDK's create, subscribe, load, show and
 * destroy steps, and moves the game on when an interstitial closes or is not ready. The game-over
 * and Breaker placements share a single interstitial slot and its handler ids: a game-over load
 * replaces whatever is in the slot, a Breaker load leaves it alone. Loading has to be asked for
 * ahead of showing, because a show uses only an interstitial that has already loaded and otherwise
 * goes straight on to "GameOver" or to the Breaker host.
 */
#include "ads/ad_controller.h"

#include <nlohmann/json.hpp>

#include "ads/breaker_ad_hosts.h"

#include "engine/config.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "mode/game_mode.h"

namespace ads {

// The identifiers are read once, here; bannerGameOver stays empty until LoadBannerGameOver_Block
// picks one.
AdController::AdController()
    : banner_BLOCK(eng::appConfig("ads.banner_BLOCK")),
      bannerGameOver_VOROVUV_MATCH(eng::appConfig("ads.bannerGameOver_VOROVUV_MATCH")),
      bannerGameOver_BLOCK(eng::appConfig("ads.bannerGameOver_BLOCK")),
      bannerGameOver_BLOCK_MATCH(eng::appConfig("ads.bannerGameOver_BLOCK_MATCH")),
      bannerInGame_BREAKER(eng::appConfig("ads.bannerInGame_BREAKER")) {}

template <class... A>
std::function<void(A...)> AdController::weakly(void (AdController::*fn)(A...)) {
  // The controller owns the ad and the ad holds the handler, so a strong pointer here would keep
  // both alive in a cycle. shared_from_this() needs an existing shared owner, which rules out
  // calling this from the constructor.
  std::weak_ptr<AdController> self = std::static_pointer_cast<AdController>(shared_from_this());
  return [self, fn](A... args) {
    // The locked pointer keeps the controller alive until the handler returns, even if the handler
    // leads to its screen being closed.
    if (auto c = self.lock()) ((*c).*fn)(args...);
  };
}

eng::AdRequest AdController::newRequest() {
  // Non-personalised ads only, whatever the player agreed to or entered as age.
  return eng::AdRequestBuilder().addExtra("npa", "1").build();
}

void AdController::start() {
  // The host interface is not a Component, so it is cross-cast to be held in the Ref;
  // breakerHost() casts it back.
  if (auto* host = screen().findComponent<BreakerInterstitialHost>())
    breaker_GameController = dynamic_cast<eng::Component*>(host);
  bannerVBool = false;
}

void AdController::onDestroy() {
  // The interstitial belongs to this screen; one still loading is released.
  // The banner is left to the SDK: only its destroy call removes it.
  destroyInterstitial();
}

BreakerInterstitialHost* AdController::breakerHost() const {
  // An empty reference gives null here, so callers test the result before using it.
  return dynamic_cast<BreakerInterstitialHost*>(breaker_GameController.get());
}

void AdController::InitializeAppId() {
  if (eng::AdSdk* sdk = engine().adSdk()) sdk->initialize([] {});
}

void AdController::LoadBannerV_Block() {
  // A failed load leaves the flag set, so another try needs DestroyBannerV_Block first.
  if (bannerVBool) return;
  eng::AdSdk* sdk = engine().adSdk();
  if (!sdk) return;
  bannerV = sdk->createBanner(banner_BLOCK, eng::AdSize::Smart, eng::AdPosition::Bottom);
  // Subscribed before load(), so that an early failure is not missed.
  bannerFailedHandler_ = bannerV->onFailedToLoad(weakly(&AdController::HandleBannerFailedToLoad));
  bannerVBool = true;
  bannerV->load(newRequest());
}

void AdController::ShowBannerV() {
  if (bannerVBool && bannerV) bannerV->show();
}

void AdController::HideBannerV() {
  if (bannerVBool && bannerV) bannerV->hide();
}

void AdController::DestroyBannerV_Block() {
  // The handler is removed through bannerV, so the pointer is let go last.
  if (!bannerV || !bannerVBool) return;
  bannerV->destroy();
  bannerV->removeHandler(bannerFailedHandler_);
  bannerFailedHandler_ = 0;
  bannerVBool = false;
  bannerV.reset();
}

void AdController::HandleBannerFailedToLoad(const std::string& message) {
  engine().log().info("Banner failed to load: " + message);
}

void AdController::LoadBannerGameOver_VorovUv() {
  loadGameOverInterstitial(bannerGameOver_VOROVUV_MATCH);
}

void AdController::LoadBannerGameOver_Block() {
  // With Global_Block_Game_Bool set, Global_Match3_Bool true picks bannerGameOver_BLOCK_MATCH and
  // false picks bannerGameOver_BLOCK. With it clear, the previous choice stays.
  if (mode::GameMode::Global_Block_Game_Bool)
    bannerGameOver =
        mode::GameMode::Global_Match3_Bool ? bannerGameOver_BLOCK_MATCH : bannerGameOver_BLOCK;
  loadGameOverInterstitial(bannerGameOver);
}

void AdController::loadGameOverInterstitial(const std::string& unitId) {
  // One interstitial per screen: a second request replaces the first, whose
  // handlers would otherwise act on the new one.
  DestroyBannerGameOver();
  eng::AdSdk* sdk = engine().adSdk();
  if (!sdk) return;
  interstitial = sdk->createInterstitial(unitId);
  // Game over does not listen for the opening event, so interstitialOpeningHandler_ stays 0 for
  // this placement.
  interstitialClosedHandler_ =
      interstitial->onClosed(weakly(&AdController::HandleInterstitialClosed));
  interstitialFailedHandler_ =
      interstitial->onFailedToLoad(weakly(&AdController::HandleInterstitialFailedToLoad));
  interstitial->load(newRequest());
}

void AdController::ShowBannerGameOver() {
  // Each call takes one of two ways to "GameOver": at once when nothing is loaded, or through
  // HandleInterstitialClosed after the interstitial has been shown.
  if (interstitial && interstitial->isLoaded())
    interstitial->show();
  else
    engine().loadScreen("GameOver");
}

void AdController::DestroyBannerGameOver() {
  destroyInterstitial();
}

void AdController::destroyInterstitial() {
  // Makes a repeated call harmless, such as onDestroy() after a close has already emptied the
  // slot.
  if (!interstitial) return;
  interstitial->destroy();
  // The slot serves both placements, so all three ids are cleared; one left over would later be
  // used on a different interstitial.
  for (eng::AdHandlerId* id :
       {&interstitialClosedHandler_, &interstitialFailedHandler_, &interstitialOpeningHandler_}) {
    interstitial->removeHandler(*id);
    *id = 0;
  }
  interstitial.reset();
}

void AdController::HandleInterstitialClosed() {
  DestroyBannerGameOver();
  // The routine waits a frame, so the screen is not changed from inside the SDK's own callback.
  startRoutine(LoadGameOver_Coroutine());
}

void AdController::HandleInterstitialFailedToLoad(const std::string& message) {
  engine().log().info("Interstitial failed to load: " + message);
  // Emptying the slot sends a later ShowBannerGameOver straight to "GameOver". No screen is opened
  // here, since a failed load does not mean the game is over.
  DestroyBannerGameOver();
}

eng::Routine AdController::LoadGameOver_Coroutine() {
  co_await eng::nextFrame();
  engine().loadScreen("GameOver");
}

// ---- Breaker interstitial ----

void AdController::LoadBannerInGame_Breaker() {
  // A request already loading or loaded is kept, so repeated calls do not restart it.
  if (interstitial) return;
  eng::AdSdk* sdk = engine().adSdk();
  if (!sdk) return;
  interstitial = sdk->createInterstitial(bannerInGame_BREAKER);
  interstitialClosedHandler_ =
      interstitial->onClosed(weakly(&AdController::HandleBreakerInterstitialClosed));
  interstitialFailedHandler_ =
      interstitial->onFailedToLoad(weakly(&AdController::HandleBreakerInterstitialFailedToLoad));
  interstitialOpeningHandler_ =
      interstitial->onOpening(weakly(&AdController::HandleBreakerInterstitialOpening));
  interstitial->load(newRequest());
}

void AdController::ShowBannerInGame_Breaker() {
  // Two waiting routines would each reach show() or LoadStateForBreaker(), and the game could be
  // handed over twice for one request.
  stopRoutine(IsShowBannerInGame_Breaker_Coroutine);
  IsShowBannerInGame_Breaker_Coroutine = startRoutine(ShowBannerInGame_Breaker_Coroutine());
}

eng::Routine AdController::ShowBannerInGame_Breaker_Coroutine() {
  // Set before the wait, so the game can tell during that frame that a show is pending.
  if (auto* host = breakerHost()) host->setInterstitial_InShow_Bool(true);
  co_await eng::nextFrame();
  // Tested after the wait, because a load may finish or fail, or the slot may be emptied, during
  // that frame.
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
  } else if (auto* host = breakerHost()) {
    host->LoadStateForBreaker();
  }
}

void AdController::DestroyBannerBreakerInGame() {
  destroyInterstitial();
}

void AdController::HandleBreakerInterstitialOpening() {
  if (auto* host = breakerHost()) host->setInterstitial_IsOpen(true);
}

void AdController::HandleBreakerInterstitialClosed() {
  // The slot is freed before the game takes over, so a LoadBannerInGame_Breaker called from there
  // is not turned away by the old interstitial.
  DestroyBannerBreakerInGame();
  if (auto* host = breakerHost()) host->LoadStateForBreaker();
}

void AdController::HandleBreakerInterstitialFailedToLoad(const std::string& message) {
  engine().log().info("Interstitial failed to load: " + message);
  // Frees the slot for another load. The game is not told; its next show finds nothing loaded and
  // hands over directly.
  DestroyBannerBreakerInGame();
}

void AdController::dumpFields(nlohmann::json& out) const {
  out["banner_BLOCK"] = banner_BLOCK;
  out["bannerGameOver_VOROVUV_MATCH"] = bannerGameOver_VOROVUV_MATCH;
  out["bannerGameOver_BLOCK"] = bannerGameOver_BLOCK;
  out["bannerGameOver_BLOCK_MATCH"] = bannerGameOver_BLOCK_MATCH;
  out["bannerInGame_BREAKER"] = bannerInGame_BREAKER;
  out["bannerGameOver"] = bannerGameOver;
  out["bannerV"] = bannerV ? nlohmann::json(bannerV->unitId()) : nlohmann::json();
  out["bannerVBool"] = bannerVBool;
  // An identifier here with interstitialLoaded false means the interstitial exists but is not
  // ready; null means the slot is empty.
  out["interstitial"] = interstitial ? nlohmann::json(interstitial->unitId()) : nlohmann::json();
  out["interstitialLoaded"] = interstitialLoaded();
}

}  // namespace ads
