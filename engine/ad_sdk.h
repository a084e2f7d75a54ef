#pragma once
// The advertising SDK as the app sees it: initialisation, requests with extras,
// banner views, interstitials and the one process-wide rewarded video.
//
// Every event (load finished or failed, opening, closed, rewarded, the
// initialisation callback) is queued and delivered by pump(), which the engine
// calls once per frame in the platform-event phase, one event at a time.
// Handlers are held by token: a removed handler never runs again, even for an
// event already queued, and an ad destroyed with events pending gets none.
//
// The shared state machine lives here; an implementation (house ads, the test
// script) only decides when a load ends and when the player closes or finishes
// an ad, through the protected calls below.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class AdSdk;

// Key/value texts sent with a load.
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
};

class AdRequestBuilder {
 public:
  // Adds one extra; a key given twice is sent twice, as asked.
  AdRequestBuilder& addExtra(std::string key, std::string value);
  // A copy of the request so far; the builder can go on.
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

enum class AdSize { Smart };  // full width of the display, height chosen by the SDK
enum class AdPosition { Bottom };

struct AdReward {
  std::string type;
  double amount = 0;
};

// Token of a registered handler; 0 is never issued.
using AdHandlerId = uint64_t;

// What every SDK ad shares: unit identifier, load state and handlers.
class Ad : public std::enable_shared_from_this<Ad> {
 public:
  enum class Kind { Banner, Interstitial, Rewarded };
  enum class State { Idle, Loading, Loaded, Failed, Showing, Destroyed };
  enum class Event { Loaded, FailedToLoad, Opening, Closed, Rewarded };

  Ad(AdSdk& sdk, Kind kind, std::string unitId);
  virtual ~Ad() = default;
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  // Read any time; the state changes when a load ends (not when its event is delivered).
  Kind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }
  State state() const { return state_; }
  bool destroyed() const { return state_ == State::Destroyed; }

  // Any time: the handler never runs again. Unknown or already removed tokens are harmless.
  void removeHandler(AdHandlerId id);
  // Handlers still registered (a destroyed ad has none).
  size_t handlerCount() const { return handlers_.size(); }

 protected:
  friend class AdSdk;
  struct EventInfo {
    std::string message;
    AdReward reward;
  };
  AdHandlerId addHandler(Event e, std::function<void(const EventInfo&)> fn);
  // Null once the SDK is gone; every operation is then ignored.
  AdSdk* sdk_;
  Kind kind_;
  std::string unitId_;
  State state_ = State::Idle;

 private:
  struct Handler {
    Event event;
    std::function<void(const EventInfo&)> fn;
  };
  std::map<AdHandlerId, Handler> handlers_;
};

class BannerView : public Ad {
 public:
  BannerView(AdSdk& sdk, std::string unitId, AdSize size, AdPosition position)
      : Ad(sdk, Kind::Banner, std::move(unitId)), size_(size), position_(position) {}

  // Any time: starts loading; once loaded the banner shows unless hidden.
  void load(const AdRequest& request);
  // Any time: show or hide; a hidden banner stays loaded.
  void show();
  void hide();
  // Any time: removes the banner and every handler; later calls are ignored.
  void destroy();
  // Registers a handler for a failed load; runs on the frame loop with the SDK's message.
  AdHandlerId onFailedToLoad(std::function<void(const std::string& message)> fn);

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool hiddenByApp() const { return hidden_; }
  // Loaded and not hidden: what the player sees.
  bool visible() const { return state_ == State::Loaded && !hidden_; }

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

class InterstitialAd : public Ad {
 public:
  InterstitialAd(AdSdk& sdk, std::string unitId) : Ad(sdk, Kind::Interstitial, std::move(unitId)) {}

  // Any time: starts loading (ignored while loading, loaded or showing).
  void load(const AdRequest& request);
  // Current answer: true from the end of a successful load until it is shown.
  bool isLoaded() const { return state_ == State::Loaded; }
  // Shows a loaded interstitial full screen (opening event); ignored otherwise.
  void show();
  // Any time: removes it (and its visuals) and every handler; no event follows.
  void destroy();
  AdHandlerId onOpening(std::function<void()> fn);
  // Once, after the player closed a shown interstitial.
  AdHandlerId onClosed(std::function<void()> fn);
  AdHandlerId onFailedToLoad(std::function<void(const std::string& message)> fn);
};

// The process-wide rewarded video: one object for the whole run, never destroyed.
class RewardedVideoAd : public Ad {
 public:
  explicit RewardedVideoAd(AdSdk& sdk) : Ad(sdk, Kind::Rewarded, {}) {}

  // Any time: loads a video of that unit (ignored while loading, loaded or showing).
  void load(const AdRequest& request, const std::string& unitId);
  bool isLoaded() const { return state_ == State::Loaded; }
  // Shows a loaded video; ignored otherwise.
  void show();
  AdHandlerId onLoaded(std::function<void()> fn);
  // Before closed, in the same delivery, when the player watched to the end.
  AdHandlerId onRewarded(std::function<void(const AdReward&)> fn);
  AdHandlerId onClosed(std::function<void()> fn);
  AdHandlerId onFailedToLoad(std::function<void(const std::string& message)> fn);
};

class AdSdk {
 public:
  AdSdk();
  virtual ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  // Any time: starts the SDK; onDone runs on the frame loop once it is ready.
  // Loads asked for before this call fail with a message.
  void initialize(std::function<void()> onDone);
  // True from the first initialize() call on.
  bool initialized() const { return initialized_; }

  // Any time: a new banner view (not loaded yet). The SDK keeps it until destroy().
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position);
  // Any time: a new interstitial (not loaded yet). The SDK keeps it until destroy().
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
  // The one rewarded video of the process; the same object for the SDK's whole life.
  RewardedVideoAd& rewardedVideo() { return *rewarded_; }

  // Live (not destroyed) banners and interstitials, in creation order.
  std::vector<std::shared_ptr<Ad>> liveAds() const;

  // Frame loop only, once per frame after platform events: lets the SDK advance
  // by unscaledDt real seconds, then delivers the events queued before this call,
  // one at a time. Events raised by handlers wait for the next frame.
  void pump(double unscaledDt);
  // Events waiting for the next pump.
  size_t pendingEvents() const { return queue_.size(); }
  // Real seconds until the SDK has something to deliver or show (0: events
  // wait now; infinity: nothing is coming by itself).
  double secondsToNextEvent() const;

 protected:
  // Implementation hooks. load/show calls reach them only after the shared
  // checks (initialised, right state); the implementation answers later.
  virtual void onInitialize() {}
  // Every load call, before any check (tests read the requests here).
  virtual void onLoadRequested(Ad& /*ad*/, const AdRequest& /*request*/) {}
  virtual void beginLoad(Ad& ad, const AdRequest& request) = 0;
  virtual void beginShow(Ad& ad) = 0;
  // A banner was shown, hidden or finished loading; an ad was destroyed.
  virtual void onAdChanged(Ad& /*ad*/) {}
  virtual void advance(double /*unscaledDt*/) {}
  // Real seconds until advance() would answer something (a load's delay).
  virtual double secondsToAnswer() const { return std::numeric_limits<double>::infinity(); }

  // Answers of the implementation; each queues its events. Ignored when the ad
  // is not in the state they answer (a destroyed ad, a load no longer pending).
  void finishLoad(Ad& ad);
  void failLoad(Ad& ad, const std::string& message);
  // A shown interstitial or video was closed; rewarded only counts for the video.
  void finishShow(Ad& ad, bool rewarded);

 private:
  friend class Ad;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedVideoAd;
  struct Queued {
    std::weak_ptr<Ad> ad;  // empty for the initialisation callback
    Ad::Event event{};
    Ad::EventInfo info;
    std::function<void()> initDone;
  };
  void requestLoad(Ad& ad, const AdRequest& request);
  void requestShow(Ad& ad);
  void destroyAd(Ad& ad);
  void post(Ad& ad, Ad::Event e, Ad::EventInfo info = {});
  void deliver(Queued& q);

  bool initialized_ = false;
  AdHandlerId nextHandler_ = 1;
  std::deque<Queued> queue_;
  std::vector<std::shared_ptr<Ad>> live_;
  std::shared_ptr<RewardedVideoAd> rewarded_;
};

// The message of a load asked for before initialize().
inline constexpr const char* kAdsNotInitialised = "Ads SDK not initialised";

}  // namespace eng
