#include "platform/house_ad_sdk.h"

#include <algorithm>
#include <limits>

#include "art/house_ad_look.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render.h"

namespace platform {

std::optional<HouseAdSdk::Mode> HouseAdSdk::modeFromName(const std::string& name) {
  if (name == "house") return Mode::House;
  if (name == "fail") return Mode::Fail;
  if (name == "off") return Mode::Off;
  return std::nullopt;
}

HouseAdSdk::HouseAdSdk(eng::Engine& engine, Mode mode) : engine_(engine), mode_(mode) {
  // The hook tests this weak token before it touches a member, because the destructor does not
  // take the hook back from the engine.
  std::weak_ptr<bool> alive = alive_;
  engine_.addScreenOpenedHook([this, alive](eng::Screen&) {
    if (alive.expired()) return;
    root_.reset();  // the old screen took our objects with it
    rebuild();
  });
}

HouseAdSdk::~HouseAdSdk() {
  // Expiring the token first turns the screen hook and any close button still in the scene into
  // no-ops. The engine's pointer is cleared only if it still names this object, so an SDK
  // installed in its place stays.
  alive_.reset();
  if (engine_.adSdk() == this) engine_.setAdSdk(nullptr);
}

void HouseAdSdk::beginLoad(eng::Ad& ad, const eng::AdRequest&) {
  // Off answers inside this call, so the failure is reported before beginLoad() returns; the other
  // modes answer later, from advance().
  if (mode_ == Mode::Off) {
    failLoad(ad, kOffMessage);
    return;
  }
  // The queue holds the ad weakly: an ad released before its delay ends is dropped from the list
  // without an answer.
  loads_.push_back({ad.weak_from_this(), kLoadSeconds});
}

void HouseAdSdk::beginShow(eng::Ad& ad) {
  // Must be set before rebuild(), which finds the ad through shown(). The countdown is refilled
  // for an interstitial too, though nothing reads it there.
  shown_ = ad.weak_from_this();
  rewardLeft_ = kRewardSeconds;
  rebuild();
}

void HouseAdSdk::onAdChanged(eng::Ad&) {
  rebuild();
}

// The state test means shown_ needs no clearing after a close: an ad that is no longer Showing
// counts as none. The raw pointer owns nothing, so ask again after finishShow() instead of keeping
// it.
eng::Ad* HouseAdSdk::shown() const {
  auto a = shown_.lock();
  return a && a->state() == eng::Ad::State::Showing ? a.get() : nullptr;
}

bool HouseAdSdk::showingRewarded() const {
  const eng::Ad* a = shown();
  return a && a->kind() == eng::Ad::Kind::Rewarded;
}

bool HouseAdSdk::bannerVisible() const {
  for (auto& a : liveAds())
    if (auto* b = dynamic_cast<eng::BannerView*>(a.get()); b && b->visible()) return true;
  return false;
}

void HouseAdSdk::closeShown() {
  if (eng::Ad* a = shown()) finishShow(*a, false);
}

void HouseAdSdk::advance(double dt) {
  // Loads answer in request order once their delay has passed.
  std::vector<PendingLoad> due;
  for (auto& l : loads_) l.left -= dt;
  std::erase_if(loads_, [&](PendingLoad& l) {
    auto a = l.ad.lock();
    if (!a || a->state() != eng::Ad::State::Loading) return true;
    if (l.left > 0) return false;
    due.push_back(l);
    return true;
  });
  for (auto& l : due)
    if (auto a = l.ad.lock()) {
      if (mode_ == Mode::House)
        finishLoad(*a);
      else
        failLoad(*a, kFailMessage);
    }

  if (eng::Ad* a = shown(); a && a->kind() == eng::Ad::Kind::Rewarded) {
    rewardLeft_ -= dt;
    if (rewardLeft_ <= 0)
      finishShow(*a, true);  // watched to the end: rewarded, then closed
    else
      art::house_ad::showCountdown(countdown_, rewardLeft_, kRewardSeconds);
  }

  // Escape (or Back) closes the interstitial as its close button does; the
  // rewarded video keeps its close button only, since closing costs the reward.
  if (eng::Ad* a = shown(); a && a->kind() == eng::Ad::Kind::Interstitial)
    for (eng::Key k : {eng::Key::Escape, eng::Key::Back})
      if (engine_.input().keyDown(k)) {
        engine_.consumeKeyDown(k);  // the game under it does not open its menu too
        finishShow(*a, false);
        break;
      }

  // A new display size: the strip and the panel are laid out across the canvas.
  const eng::Display& d = engine_.display();
  if (root_ && (d.width != builtFor_.width || d.height != builtFor_.height)) rebuild();

  // Stay over whatever the screen added since.
  if (root_) root_->setAsLastSibling();
}

double HouseAdSdk::secondsToAnswer() const {
  if (showingRewarded()) return 0;  // the countdown moves every frame
  double next = std::numeric_limits<double>::infinity();
  for (const PendingLoad& l : loads_)
    if (auto a = l.ad.lock(); a && a->state() == eng::Ad::State::Loading)
      next = std::min(next, std::max(0.0, l.left));
  return next;
}

void HouseAdSdk::rebuild() {
  eng::Screen* s = engine_.screen();
  if (eng::Object* old = root_.get()) {
    old->setActive(false);  // neither drawn nor hit until its removal at the end of the frame
    old->screen().destroy(old);
  }
  root_.reset();
  countdown_ = {};
  const eng::Ad* up = shown();
  const bool banner = bannerVisible();
  if (!s || (!up && !banner)) return;

  builtFor_ = engine_.display();
  eng::Object* root = s->createObject(kRootName);
  root->addComponent<eng::Canvas>();
  root_ = root;
  if (banner) art::house_ad::buildBanner(*root, builtFor_);
  if (up) {
    std::weak_ptr<bool> alive = alive_;
    countdown_ =
        art::house_ad::buildOverlay(*root, builtFor_, up->kind() == eng::Ad::Kind::Rewarded,
                                    rewardLeft_, kRewardSeconds, [this, alive] {
                                      if (!alive.expired()) closeShown();
                                    });
  }
}

}  // namespace platform
