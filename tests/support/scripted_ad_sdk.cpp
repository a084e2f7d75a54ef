/*
 * Holds each load and show request until a test answers it. A load is recorded and queued;
 * succeedNext and failNext take the oldest one of a kind and finish it through the base class, and
 * the shown ad is tracked in a similar way until it is closed. Ads are held by weak pointers, so
 * one that its owner has dropped is skipped.
 */
#include "tests/support/scripted_ad_sdk.h"

#include <algorithm>

namespace testing_support {

void ScriptedAdSdk::onLoadRequested(eng::Ad& ad, const eng::AdRequest& request) {
  loads_.push_back({ad.kind(), ad.unitId(), request});
}

void ScriptedAdSdk::beginLoad(eng::Ad& ad, const eng::AdRequest&) {
  pending_.push_back(ad.weak_from_this());
}

void ScriptedAdSdk::beginShow(eng::Ad& ad) {
  shown_ = ad.weak_from_this();
}

std::vector<std::shared_ptr<eng::Ad>> ScriptedAdSdk::pendingLoads() const {
  std::vector<std::shared_ptr<eng::Ad>> out;
  for (auto& w : pending_)
    if (auto a = w.lock(); a && a->state() == eng::Ad::State::Loading) out.push_back(a);
  return out;
}

std::shared_ptr<eng::Ad> ScriptedAdSdk::oldestPending(eng::Ad::Kind kind) {
  // Dropped or no longer loading ads go first, whatever their kind, so each lock in the loop below
  // gives a live ad.
  std::erase_if(pending_, [](auto& w) {
    auto a = w.lock();
    return !a || a->state() != eng::Ad::State::Loading;
  });
  for (auto it = pending_.begin(); it != pending_.end(); ++it)
    if (auto a = it->lock(); a->kind() == kind) {
      // Erasing invalidates the iterator, so the function returns at once.
      pending_.erase(it);
      return a;
    }
  return nullptr;
}

bool ScriptedAdSdk::succeedNext(eng::Ad::Kind kind) {
  auto a = oldestPending(kind);
  if (a) finishLoad(*a);
  return a != nullptr;
}

bool ScriptedAdSdk::failNext(eng::Ad::Kind kind, const std::string& message) {
  auto a = oldestPending(kind);
  if (a) failLoad(*a, message);
  return a != nullptr;
}

eng::Ad* ScriptedAdSdk::showing() const {
  // shown_ is not cleared after a show, so the state decides whether the ad is still up.
  auto a = shown_.lock();
  return a && a->state() == eng::Ad::State::Showing ? a.get() : nullptr;
}

bool ScriptedAdSdk::closeShown() {
  eng::Ad* a = showing();
  // false means no reward, even for a rewarded video closed this way.
  if (a) finishShow(*a, false);
  return a != nullptr;
}

bool ScriptedAdSdk::finishRewarded() {
  eng::Ad* a = showing();
  if (!a || a->kind() != eng::Ad::Kind::Rewarded) return false;
  finishShow(*a, true);
  return true;
}

std::vector<std::shared_ptr<eng::BannerView>> ScriptedAdSdk::banners() const {
  std::vector<std::shared_ptr<eng::BannerView>> out;
  for (auto& a : liveAds())
    if (auto b = std::dynamic_pointer_cast<eng::BannerView>(a)) out.push_back(b);
  return out;
}

std::vector<std::shared_ptr<eng::InterstitialAd>> ScriptedAdSdk::interstitials() const {
  std::vector<std::shared_ptr<eng::InterstitialAd>> out;
  for (auto& a : liveAds())
    if (auto i = std::dynamic_pointer_cast<eng::InterstitialAd>(a)) out.push_back(i);
  return out;
}

}  // namespace testing_support
