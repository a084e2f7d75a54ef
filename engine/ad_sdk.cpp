/*
 * Runs the shared life cycle of banner, interstitial and rewarded ads, leaving the real loading
 * and showing to hooks such as beginLoad and beginShow. An ad's methods pass requests to AdSdk,
 * which moves the ad's state; the implementation answers through finishLoad, failLoad or
 * finishShow. Outcomes do not reach handlers at once: post queues them, and pump delivers them in
 * order. Without calls to pump, neither the handlers nor the initialize callback run.
 */
#include "engine/ad_sdk.h"

#include <algorithm>

namespace eng {

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
  request_.extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

Ad::Ad(AdSdk& sdk, Kind kind, std::string unitId)
    : sdk_(&sdk), kind_(kind), unitId_(std::move(unitId)) {}

AdHandlerId Ad::addHandler(Event e, std::function<void(const EventInfo&)> fn) {
  if (!sdk_ || destroyed() || !fn) return 0;
  const AdHandlerId id = sdk_->nextHandler_++;
  handlers_.emplace(id, Handler{e, std::move(fn)});
  return id;
}

void Ad::removeHandler(AdHandlerId id) {
  handlers_.erase(id);
}

void BannerView::load(const AdRequest& request) {
  if (sdk_ && !destroyed()) sdk_->requestLoad(*this, request);
}

void BannerView::show() {
  // Repeated calls stop here, so onAdChanged is told only when the visibility really changes.
  if (!sdk_ || destroyed() || !hidden_) return;
  hidden_ = false;
  sdk_->onAdChanged(*this);
}

void BannerView::hide() {
  if (!sdk_ || destroyed() || hidden_) return;
  hidden_ = true;
  sdk_->onAdChanged(*this);
}

void BannerView::destroy() {
  if (sdk_ && !destroyed()) sdk_->destroyAd(*this);
}

AdHandlerId BannerView::onFailedToLoad(std::function<void(const std::string&)> fn) {
  return addHandler(Event::FailedToLoad,
                    [fn = std::move(fn)](const EventInfo& i) { fn(i.message); });
}

void InterstitialAd::load(const AdRequest& request) {
  if (sdk_ && !destroyed()) sdk_->requestLoad(*this, request);
}

void InterstitialAd::show() {
  if (sdk_ && !destroyed()) sdk_->requestShow(*this);
}

void InterstitialAd::destroy() {
  if (sdk_ && !destroyed()) sdk_->destroyAd(*this);
}

AdHandlerId InterstitialAd::onOpening(std::function<void()> fn) {
  return addHandler(Event::Opening, [fn = std::move(fn)](const EventInfo&) { fn(); });
}

AdHandlerId InterstitialAd::onClosed(std::function<void()> fn) {
  return addHandler(Event::Closed, [fn = std::move(fn)](const EventInfo&) { fn(); });
}

AdHandlerId InterstitialAd::onFailedToLoad(std::function<void(const std::string&)> fn) {
  return addHandler(Event::FailedToLoad,
                    [fn = std::move(fn)](const EventInfo& i) { fn(i.message); });
}

void RewardedVideoAd::load(const AdRequest& request, const std::string& unitId) {
  if (!sdk_) return;
  // A load already under way or a video not yet shown keeps its unit.
  if (state_ != State::Loading && state_ != State::Loaded && state_ != State::Showing)
    unitId_ = unitId;
  // The request goes on even when the old unit was kept; requestLoad then starts nothing new while
  // the ad is busy.
  sdk_->requestLoad(*this, request);
}

void RewardedVideoAd::show() {
  if (sdk_) sdk_->requestShow(*this);
}

AdHandlerId RewardedVideoAd::onLoaded(std::function<void()> fn) {
  return addHandler(Event::Loaded, [fn = std::move(fn)](const EventInfo&) { fn(); });
}

AdHandlerId RewardedVideoAd::onRewarded(std::function<void(const AdReward&)> fn) {
  return addHandler(Event::Rewarded, [fn = std::move(fn)](const EventInfo& i) { fn(i.reward); });
}

AdHandlerId RewardedVideoAd::onClosed(std::function<void()> fn) {
  return addHandler(Event::Closed, [fn = std::move(fn)](const EventInfo&) { fn(); });
}

AdHandlerId RewardedVideoAd::onFailedToLoad(std::function<void(const std::string&)> fn) {
  return addHandler(Event::FailedToLoad,
                    [fn = std::move(fn)](const EventInfo& i) { fn(i.message); });
}

AdSdk::AdSdk() : rewarded_(std::make_shared<RewardedVideoAd>(*this)) {}

AdSdk::~AdSdk() {
  // App code may still hold ads; they go inert instead of dangling.
  for (auto& ad : live_) ad->sdk_ = nullptr;
  // The rewarded ad is not in live_, so it is detached separately.
  rewarded_->sdk_ = nullptr;
}

void AdSdk::initialize(std::function<void()> onDone) {
  const bool first = !initialized_;
  initialized_ = true;
  // The hook runs on the first call only, but each call queues its own callback.
  if (first) onInitialize();
  Queued q;
  // deliver tells an initialisation entry from an ad event by initDone being set, so a missing
  // callback is replaced by one that does nothing.
  q.initDone = onDone ? std::move(onDone) : [] {};
  queue_.push_back(std::move(q));
}

std::shared_ptr<BannerView> AdSdk::createBanner(const std::string& unitId, AdSize size,
                                                AdPosition position) {
  auto b = std::make_shared<BannerView>(*this, unitId, size, position);
  live_.push_back(b);
  return b;
}

std::shared_ptr<InterstitialAd> AdSdk::createInterstitial(const std::string& unitId) {
  auto i = std::make_shared<InterstitialAd>(*this, unitId);
  live_.push_back(i);
  return i;
}

std::vector<std::shared_ptr<Ad>> AdSdk::liveAds() const {
  return live_;
}

void AdSdk::requestLoad(Ad& ad, const AdRequest& request) {
  using S = Ad::State;
  // The hook hears of each request, even one the next line drops.
  onLoadRequested(ad, request);
  if (ad.state_ == S::Loading || ad.state_ == S::Loaded || ad.state_ == S::Showing) return;
  // Set before the initialisation test because failLoad ignores an ad that is not loading. A
  // failed ad may load again.
  ad.state_ = S::Loading;
  if (!initialized_) {
    failLoad(ad, kAdsNotInitialised);
    return;
  }
  beginLoad(ad, request);
}

void AdSdk::requestShow(Ad& ad) {
  // Banners are shown and hidden by their own flag and do not enter Showing here.
  if (ad.state_ != Ad::State::Loaded || ad.kind_ == Ad::Kind::Banner) return;
  ad.state_ = Ad::State::Showing;
  post(ad, Ad::Event::Opening);
  beginShow(ad);
}

void AdSdk::destroyAd(Ad& ad) {
  // The state is set and the handlers are dropped at once, so deliver discards events already
  // queued for this ad.
  ad.state_ = Ad::State::Destroyed;
  ad.handlers_.clear();
  auto keep = ad.shared_from_this();  // the implementation may still look at it
  std::erase_if(live_, [&](auto& a) { return a.get() == &ad; });
  onAdChanged(ad);
}

void AdSdk::finishLoad(Ad& ad) {
  // An answer that comes late, such as after the ad was destroyed, is ignored.
  if (ad.state_ != Ad::State::Loading) return;
  ad.state_ = Ad::State::Loaded;
  post(ad, Ad::Event::Loaded);
  onAdChanged(ad);
}

void AdSdk::failLoad(Ad& ad, const std::string& message) {
  if (ad.state_ != Ad::State::Loading) return;
  ad.state_ = Ad::State::Failed;
  post(ad, Ad::Event::FailedToLoad, {message, {}});
  onAdChanged(ad);
}

void AdSdk::finishShow(Ad& ad, bool rewarded) {
  if (ad.state_ != Ad::State::Showing) return;
  // A shown interstitial or video is spent: a new load is needed for the next one.
  ad.state_ = Ad::State::Idle;
  // The state is already Idle when the events go out, so a Closed handler can ask for the next
  // load right away. Rewarded is queued ahead of Closed.
  if (rewarded && ad.kind_ == Ad::Kind::Rewarded)
    post(ad, Ad::Event::Rewarded, {{}, {"reward", 1}});
  post(ad, Ad::Event::Closed);
  onAdChanged(ad);
}

void AdSdk::post(Ad& ad, Ad::Event e, Ad::EventInfo info) {
  Queued q;
  // A weak reference: a queued event does not keep its ad alive, and deliver skips it if the ad is
  // gone.
  q.ad = ad.weak_from_this();
  q.event = e;
  q.info = std::move(info);
  queue_.push_back(std::move(q));
}

double AdSdk::secondsToNextEvent() const {
  // A waiting event is due at once, hence 0; otherwise the answer comes from secondsToAnswer.
  return queue_.empty() ? secondsToAnswer() : 0;
}

void AdSdk::pump(double unscaledDt) {
  // Runs first so that events it queues are delivered in this same pump.
  advance(unscaledDt);
  std::deque<Queued> batch;
  // Handlers may queue new events while the batch runs; those go to the emptied queue_ and wait
  // for the next pump. A handler that retries a failed load before initialisation therefore gets
  // one failure per pump instead of looping here.
  batch.swap(queue_);
  while (!batch.empty()) {
    Queued q = std::move(batch.front());
    batch.pop_front();
    deliver(q);
  }
}

void AdSdk::deliver(Queued& q) {
  if (q.initDone) {
    q.initDone();
    return;
  }
  auto ad = q.ad.lock();
  if (!ad || ad->destroyed()) return;
  // Handlers may remove others (or destroy the ad): look each one up again before it runs.
  std::vector<AdHandlerId> ids;
  // The ids are gathered beforehand, so a handler added during delivery does not get this event.
  for (auto& [id, h] : ad->handlers_)
    if (h.event == q.event) ids.push_back(id);
  for (AdHandlerId id : ids) {
    if (ad->destroyed()) return;
    auto it = ad->handlers_.find(id);
    if (it == ad->handlers_.end()) continue;
    auto fn = it->second.fn;  // the handler may remove itself
    fn(q.info);
  }
}

}  // namespace eng
