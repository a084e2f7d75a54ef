#pragma once
// The desktop advertising SDK: house ads for the app itself. Its visuals
// (art/house_ad_look.h) are scene objects on a UI root of their own, kept on top
// of the current screen and rebuilt on every screen change: a bottom banner
// strip, a full-screen interstitial and a rewarded video shown as a countdown panel.
//
// Modes: House (every load succeeds after kLoadSeconds of real time), Fail (every
// load fails after that delay) and Off (every load fails at once).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/house_ad_look.h"
#include "engine/ad_sdk.h"
#include "engine/camera.h"
#include "engine/ref.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace platform {

class HouseAdSdk : public eng::AdSdk {
 public:
  enum class Mode { House, Fail, Off };
  // Real (unscaled) seconds: interstitials load while a game is frozen at time scale 0.
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kRewardSeconds = 5.0;
  static constexpr const char* kFailMessage = "No fill (ads set to fail)";
  static constexpr const char* kOffMessage = "Ads are off";
  static constexpr const char* kCloseButton = art::house_ad::kCloseButton;
  // The interstitial's "Free to play" button: back to the game, as close does.
  static constexpr const char* kPlayButton = art::house_ad::kPlayButton;
  static constexpr const char* kRootName = "house_ads";

  // "house", "fail" or "off"; nullopt for anything else.
  static std::optional<Mode> modeFromName(const std::string& name);

  // Installs its screen-opened hook on engine; the caller still calls setAdSdk.
  HouseAdSdk(eng::Engine& engine, Mode mode);
  ~HouseAdSdk() override;

  Mode mode() const { return mode_; }
  // Seconds left on the rewarded countdown (0 when no video is showing).
  double rewardSecondsLeft() const { return showingRewarded() ? rewardLeft_ : 0; }
  // The player's close button: closes the ad on screen (a video closed early gives no reward).
  void closeShown();

 protected:
  void beginLoad(eng::Ad& ad, const eng::AdRequest& request) override;
  void beginShow(eng::Ad& ad) override;
  void onAdChanged(eng::Ad& ad) override;
  void advance(double unscaledDt) override;
  double secondsToAnswer() const override;

 private:
  struct PendingLoad {
    std::weak_ptr<eng::Ad> ad;
    double left;
  };
  eng::Ad* shown() const;
  bool showingRewarded() const;
  bool bannerVisible() const;
  // Replaces the visuals on the current screen with what is up now.
  void rebuild();

  eng::Engine& engine_;
  Mode mode_;
  std::vector<PendingLoad> loads_;
  std::weak_ptr<eng::Ad> shown_;
  double rewardLeft_ = 0;
  eng::Ref<eng::Object> root_;
  art::house_ad::Countdown countdown_;
  // Lets callbacks left on the scene and the engine outlive this SDK safely.
  eng::Display builtFor_;  // the display size the objects were laid out for
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
