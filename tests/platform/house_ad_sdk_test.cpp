/*
 * Drives the house ad SDK inside a test world and checks what a game would notice: ad objects on
 * the screen, callbacks, and who receives input. A fixture joins an engine, the SDK in a chosen
 * mode and a small game screen that counts Escape presses. The tests follow one order: initialise,
 * create or fetch an ad, load it, run the clock past the answer delay, then show it and step
 * before looking. Ads are found by object name on the current screen, so the names are part of
 * what is tested.
 */
#include "platform/house_ad_sdk.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "tests/support/test_host.h"

namespace {

using platform::HouseAdSdk;
using testing_support::TestWorld;

// The game under the ads: counts the Escape presses it sees.
struct EscapeCounter : eng::Component {
  int seen = 0;
  // Adds one for each update in which the key goes down. A count that stays at zero is how the
  // tests know an ad kept the key from the game.
  void update() override { seen += input().keyDown(eng::Key::Escape); }
};

struct HouseAds {
  explicit HouseAds(HouseAdSdk::Mode mode) : sdk(*world.engine, mode) {
    world.engine->setAdSdk(&sdk);
    world.open("Game",
               [](eng::Screen& s) { s.createObject("game_gr")->addComponent<EscapeCounter>(); });
  }
  int escapesSeenByTheGame() { return world.screen().findComponent<EscapeCounter>()->seen; }
  eng::Object* find(const std::string& name) { return world.screen().find(name); }
  std::string text(const std::string& name) {
    eng::Object* o = find(name);
    auto* t = o ? o->getComponent<eng::TextLabel>() : nullptr;
    return t ? t->text : "<none>";
  }
  // The world must be declared before the SDK: members are built in this order and the SDK's
  // constructor takes the world's engine. Destruction runs the other way, so the engine outlives
  // the SDK.
  TestWorld world;
  HouseAdSdk sdk;
};

TEST(HouseAdSdk, BannerLoadsAfterTheDelayOrFailsWithAMessagePerMode) {
  struct Case {
    const char* name;
    bool loads;
    std::string message;
    bool answersLater;  // after the delay, not at once
  };
  const Case cases[] = {
      {"house", true, "", true},
      {"fail", false, HouseAdSdk::kFailMessage, true},
      {"off", false, HouseAdSdk::kOffMessage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dereferenced unchecked, because the table holds only known mode names. An unknown name gives
    // an empty result, as the last line of this test checks.
    HouseAds h(*HouseAdSdk::modeFromName(c.name));
    h.world.engine->time().timeScale = 0;  // a frozen game still gets its ads
    h.sdk.initialize({});
    auto banner = h.sdk.createBanner("unit", eng::AdSize::Smart, eng::AdPosition::Bottom);
    std::vector<std::string> failures;
    banner->onFailedToLoad([&](const std::string& m) { failures.push_back(m); });
    banner->load({});
    // The two runs bracket the delay: nothing may show at 0.4 s and the answer must be in by 0.6
    // s. With at most 0.1 s of idle time left at 0.4 s, the loop has to wake by about half a
    // second.
    h.world.host->runSeconds(0.4);
    EXPECT_EQ(h.find("house_ad_banner"), nullptr);
    if (c.answersLater) {
      EXPECT_LE(h.world.engine->idleSeconds(), 0.1 + 1e-9) << "the loop wakes for the answer";
    }
    h.world.host->runSeconds(0.2);
    EXPECT_EQ(banner->visible(), c.loads);
    EXPECT_EQ(h.find("house_ad_banner") != nullptr, c.loads);
    // Comparing the whole list also catches a failure reported twice, or one reported for a banner
    // that did load.
    EXPECT_EQ(failures, c.loads ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
  EXPECT_FALSE(HouseAdSdk::modeFromName("loud"));
}

TEST(HouseAdSdk, BannerStripFollowsShowHideAndScreenChanges) {
  HouseAds h(HouseAdSdk::Mode::House);
  h.sdk.initialize({});
  auto banner = h.sdk.createBanner("unit", eng::AdSize::Smart, eng::AdPosition::Bottom);
  banner->load({});
  h.world.host->runSeconds(0.6);
  eng::Object* strip = h.find("house_ad_banner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isUi());
  // At the bottom edge, full width.
  const eng::Vec2 extent = eng::canvasExtent(h.world.engine->display());
  // The canvas has its origin in the middle with y upwards, so -extent.y / 2 is the bottom edge,
  // and the strip's position must be less than 200 units above it.
  EXPECT_LT(strip->position().y, -extent.y / 2 + 200);
  EXPECT_EQ(h.text("text"), "Three brick games in one");

  banner->hide();
  h.world.step();
  EXPECT_EQ(h.find("house_ad_banner"), nullptr);
  banner->show();
  h.world.engine->registry().addScreen("Other",
                                       [](eng::Screen& s) { s.createObject("late_root"); });
  h.world.engine->openScreen("Other");
  // The lookup goes to the screen that is now open, so the strip has to be present on the new
  // screen, not merely left on the old one.
  EXPECT_NE(h.find("house_ad_banner"), nullptr);
  // Roots the screen adds later still draw under the ads.
  h.world.screen().createObject("added_later");
  h.world.step();
  // Later roots are drawn over earlier ones, so the ads' root must move back to the end after the
  // game adds its own.
  EXPECT_EQ(h.world.screen().roots().back()->name, HouseAdSdk::kRootName);

  banner->destroy();
  // With its only banner destroyed, the SDK must also remove the shared root and not leave an
  // empty object on the game's screen.
  h.world.step();
  EXPECT_EQ(h.find(HouseAdSdk::kRootName), nullptr);
}

TEST(HouseAdSdk, InterstitialCoversTheScreenUntilItsCloseOrPlayButtonOrEscape) {
  // Each way of closing gets a new world, so the counters and the loaded ad start afresh. The
  // first two are button names to tap; the last stands for the key.
  for (const char* way : {HouseAdSdk::kCloseButton, HouseAdSdk::kPlayButton, "escape"}) {
    SCOPED_TRACE(way);
    const bool byKey = std::string(way) == "escape";
    HouseAds h(HouseAdSdk::Mode::House);
    h.sdk.initialize({});
    auto ad = h.sdk.createInterstitial("unit");
    int opening = 0, closed = 0;
    ad->onOpening([&] { ++opening; });
    ad->onClosed([&] { ++closed; });
    ad->load({});
    h.world.host->runSeconds(0.6);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    h.world.step();
    EXPECT_EQ(opening, 1);
    ASSERT_NE(h.find("house_ad_interstitial"), nullptr);
    // A touch anywhere else hits the backdrop, not the game.
    auto* hit = h.world.screen().hitTest({10, 10});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name, "house_ad_interstitial");

    if (byKey)
      h.world.host->keyTap(eng::Key::Escape);
    else
      ASSERT_TRUE(h.world.host->tap(way));
    h.world.step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(h.find("house_ad_interstitial"), nullptr);
    // Showing uses the ad up, so another load is needed before it can be shown again.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(h.escapesSeenByTheGame(), 0) << "the ad took the key";
    h.world.host->keyTap(eng::Key::Escape);
    EXPECT_EQ(h.escapesSeenByTheGame(), 1) << "with the ad gone the game has it again";
  }
}

TEST(HouseAdSdk, RewardedCountdownRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    double closeAfter;  // seconds; < 0: never closed
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"closed early", 2.0, {"closed"}},
      {"watched", -1, {"rewarded", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseAds h(HouseAdSdk::Mode::House);
    h.sdk.initialize({});
    eng::RewardedVideoAd& video = h.sdk.rewardedVideo();
    std::vector<std::string> events;
    video.onLoaded([&] { events.push_back("loaded"); });
    video.onRewarded([&](const eng::AdReward&) { events.push_back("rewarded"); });
    video.onClosed([&] { events.push_back("closed"); });
    video.load({}, "reward_unit");
    h.world.host->runSeconds(0.6);
    ASSERT_TRUE(video.isLoaded());
    EXPECT_EQ(video.unitId(), "reward_unit");
    // Drops the "loaded" event, so that the list compared at the end holds only what the showing
    // caused.
    events.clear();
    video.show();
    h.world.step();
    EXPECT_EQ(h.text("countdown"), "Reward in 5");
    h.world.host->runSeconds(2.0);
    EXPECT_EQ(h.text("countdown"), "Reward in 3");
    if (c.closeAfter >= 0) {
      ASSERT_TRUE(h.world.host->tap(HouseAdSdk::kCloseButton));
      // Runs well past the moment the countdown would have ended, so a reward still pending after
      // the early close would be caught.
      h.world.host->runSeconds(5);
    } else {
      // 2.0 + 3.1 seconds is just over the countdown of five, so the reward and the close must
      // both have come, in that order, without a tap.
      h.world.host->runSeconds(3.1);
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(h.find("house_ad_rewarded"), nullptr);
    EXPECT_FALSE(video.isLoaded());  // one video serves one showing
  }
}

TEST(HouseAdSdk, LoadsBeforeInitialiseFail) {
  HouseAds h(HouseAdSdk::Mode::House);
  std::string message;
  h.sdk.rewardedVideo().onFailedToLoad([&](const std::string& m) { message = m; });
  // initialize has deliberately not been called. The load must be answered with the engine's own
  // message by the next step and not be left without a reply.
  h.sdk.rewardedVideo().load({}, "unit");
  h.world.step();
  EXPECT_EQ(message, eng::kAdsNotInitialised);
}

}  // namespace
