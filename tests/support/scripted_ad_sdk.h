#pragma once
// An advertising SDK driven by the test: every load waits until the test lets it
// succeed or fail, every shown ad stays up until the test closes or finishes it,
// and every load call is recorded with its extras. Events still arrive on the
// frame loop (the next pump), as with the real thing.

#include <memory>
#include <string>
#include <vector>

#include "engine/ad_sdk.h"

namespace testing_support {

class ScriptedAdSdk : public eng::AdSdk {
 public:
  struct LoadCall {
    eng::Ad::Kind kind;
    std::string unitId;
    eng::AdRequest request;
  };
  const std::vector<LoadCall>& loadCalls() const { return loads_; }

  // Loads waiting for an answer, oldest first.
  std::vector<std::shared_ptr<eng::Ad>> pendingLoads() const;
  // Answers the oldest pending load of that kind; false when there is none.
  bool succeedNext(eng::Ad::Kind kind);
  bool failNext(eng::Ad::Kind kind, const std::string& message);

  // The ad now on screen (interstitial or video), or null.
  eng::Ad* showing() const;
  // The player closes the ad on screen; false when none is.
  bool closeShown();
  // The player watches the video to its end (rewarded, then closed).
  bool finishRewarded();

  std::vector<std::shared_ptr<eng::BannerView>> banners() const;
  std::vector<std::shared_ptr<eng::InterstitialAd>> interstitials() const;

 protected:
  void onLoadRequested(eng::Ad& ad, const eng::AdRequest& request) override;
  void beginLoad(eng::Ad& ad, const eng::AdRequest& request) override;
  void beginShow(eng::Ad& ad) override;

 private:
  std::shared_ptr<eng::Ad> oldestPending(eng::Ad::Kind kind);
  std::vector<LoadCall> loads_;
  std::vector<std::weak_ptr<eng::Ad>> pending_;
  std::weak_ptr<eng::Ad> shown_;
};

}  // namespace testing_support
