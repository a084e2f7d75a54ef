/*
 * Drives AdController and the ad SDK's event rules frame by frame, with a scripted SDK supplying
 * the outcomes. A typical test makes a request through the controller, settles it with succeedNext
 * or failNext, then steps the world, since queued events reach their handlers only in the frame
 * loop. Checks read the SDK's recorded calls and live ads, the engine's log and the pending or
 * current screen. The fixture opens a BlockGame screen holding one controller and registers
 * GameOver as the screen that follows the ad; the last test uses the SDK without a controller.
 */
#include "ads/ad_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/config.h"
#include "engine/engine.h"
#include "mode/game_mode.h"
#include "tests/support/scripted_ad_sdk.h"
#include "tests/support/test_host.h"

namespace {

using eng::Ad;
using testing_support::ScriptedAdSdk;
using testing_support::TestWorld;

class AdControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode flags are process-wide and the game-over unit depends on them, so values left by an
    // earlier test would change the results.
    mode::GameMode::resetProcessState();
    // Set before the screen opens, so the scripted SDK is in place from the controller's first
    // frame.
    world.engine->setAdSdk(&sdk);
    world.engine->registry().addScreen("GameOver",
                                       [](eng::Screen& s) { s.createObject("game_over_gr"); });
    world.open("BlockGame",
               [](eng::Screen& s) { s.createObject("ads")->addComponent<ads::AdController>(); });
    world.step();
  }
  // Looked up on each call because a screen change replaces the controller. The result is
  // dereferenced unchecked, so call this only while the current screen has one, not after GameOver
  // has opened.
  ads::AdController& ctrl() { return *world.screen().findComponent<ads::AdController>(); }
  bool logged(const std::string& line) const { return world.engine->log().contains(line); }
  const std::string& screenName() { return world.screen().name(); }

  ScriptedAdSdk sdk;  // outlives the world, like the app's services
  TestWorld world;
};

TEST_F(AdControllerTest, EveryRequestCarriesExactlyTheNonPersonalisedExtra) {
  world.engine->settings().setInt("PlayerAge", 40);  // an adult's age changes nothing
  ctrl().InitializeAppId();
  ctrl().LoadBannerV_Block();
  ctrl().LoadBannerGameOver_VorovUv();
  mode::GameMode::Global_Block_Game_Bool = true;
  ctrl().LoadBannerGameOver_Block();
  world.step();
  // One banner and two interstitial requests. The count guards the loop below, which would pass on
  // an empty list.
  ASSERT_EQ(sdk.loadCalls().size(), 3u);
  const std::vector<std::pair<std::string, std::string>> npa{{"npa", "1"}};
  for (auto& call : sdk.loadCalls()) EXPECT_EQ(call.request.extras, npa) << call.unitId;
}

TEST_F(AdControllerTest, UnitIdentifiersComeFromTheConfiguration) {
  EXPECT_EQ(ctrl().banner_BLOCK, eng::appConfig("ads.banner_BLOCK"));
  EXPECT_EQ(ctrl().bannerInGame_BREAKER, eng::appConfig("ads.bannerInGame_BREAKER"));
  // The comparisons above would also hold if an identifier and its configured value were both
  // empty, so this loop demands some text in each.
  for (const std::string* id :
       {&ctrl().banner_BLOCK, &ctrl().bannerGameOver_VOROVUV_MATCH, &ctrl().bannerGameOver_BLOCK,
        &ctrl().bannerGameOver_BLOCK_MATCH, &ctrl().bannerInGame_BREAKER})
    EXPECT_FALSE(id->empty());
}

TEST_F(AdControllerTest, BlockGameOverUnitFollowsTheFlagsAndIsKeptOutsideBlock) {
  ctrl().InitializeAppId();
  struct Case {
    bool block, match3;
    std::string expected;
  };
  // Order matters: the rows share one controller, and rows two and four expect the unit chosen by
  // the row before them. With the Block flag off, {false, true} keeps the plain BLOCK unit from
  // row three even though match3 is set.
  const Case cases[] = {
      {true, true, ctrl().bannerGameOver_BLOCK_MATCH},
      {false, false, ctrl().bannerGameOver_BLOCK_MATCH},  // not Block: the last choice stays
      {true, false, ctrl().bannerGameOver_BLOCK},
      {false, true, ctrl().bannerGameOver_BLOCK},
  };
  for (const Case& c : cases) {
    mode::GameMode::Global_Block_Game_Bool = c.block;
    mode::GameMode::Global_Match3_Bool = c.match3;
    ctrl().LoadBannerGameOver_Block();
    EXPECT_EQ(sdk.loadCalls().back().unitId, c.expected) << c.block << c.match3;
    EXPECT_EQ(ctrl().bannerGameOver, c.expected);
    EXPECT_EQ(sdk.interstitials().size(), 1u);  // each request replaces this screen's one
  }
  ctrl().LoadBannerGameOver_VorovUv();
  EXPECT_EQ(sdk.loadCalls().back().unitId, ctrl().bannerGameOver_VOROVUV_MATCH);
}

TEST_F(AdControllerTest, BannerLoadedTwiceIsOneViewThatShowsHidesAndGoes) {
  ctrl().InitializeAppId();
  ctrl().LoadBannerV_Block();
  ctrl().LoadBannerV_Block();
  // The second request is dropped while a view exists: one banner and one load call, not two.
  ASSERT_EQ(sdk.banners().size(), 1u);
  EXPECT_EQ(sdk.loadCalls().size(), 1u);
  auto banner = sdk.banners().front();
  EXPECT_EQ(banner->unitId(), ctrl().banner_BLOCK);
  EXPECT_EQ(banner->size(), eng::AdSize::Smart);
  EXPECT_EQ(banner->position(), eng::AdPosition::Bottom);

  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Banner));
  world.step();
  EXPECT_TRUE(banner->visible());  // no show call needed
  ctrl().HideBannerV();
  EXPECT_FALSE(banner->visible());
  ctrl().ShowBannerV();
  EXPECT_TRUE(banner->visible());

  ctrl().DestroyBannerV_Block();
  EXPECT_TRUE(banner->destroyed());
  EXPECT_FALSE(ctrl().bannerVBool);
  EXPECT_EQ(ctrl().bannerV, nullptr);
  EXPECT_TRUE(sdk.banners().empty());
  ctrl().ShowBannerV();  // nothing to show: harmless
  ctrl().LoadBannerV_Block();
  EXPECT_EQ(sdk.banners().size(), 1u);
}

TEST_F(AdControllerTest, FailedBannerIsLoggedAndKeepsTakingShowAndHide) {
  ctrl().InitializeAppId();
  ctrl().LoadBannerV_Block();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Banner, "no network"));
  EXPECT_FALSE(logged("Banner failed to load: no network"));  // events wait for the frame loop
  world.step();
  EXPECT_TRUE(logged("Banner failed to load: no network"));
  // A failure does not drop the banner: its flag stays set, unlike the interstitial, which is
  // destroyed when its load fails.
  EXPECT_TRUE(ctrl().bannerVBool);
  ctrl().HideBannerV();
  EXPECT_TRUE(sdk.banners().front()->hiddenByApp());
  ctrl().ShowBannerV();
  EXPECT_FALSE(sdk.banners().front()->hiddenByApp());
}

TEST_F(AdControllerTest, FailedGameOverInterstitialOpensGameOverAtTheShowCall) {
  ctrl().InitializeAppId();
  ctrl().LoadBannerGameOver_VorovUv();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "No fill"));
  world.step();
  EXPECT_TRUE(logged("Interstitial failed to load: No fill"));
  EXPECT_EQ(ctrl().interstitial, nullptr);
  EXPECT_TRUE(sdk.interstitials().empty());
  // Thirty more frames show that the failure alone changes no screen; the show call below does.
  world.step(30);
  EXPECT_EQ(world.engine->pendingScreen(), "");

  ctrl().ShowBannerGameOver();
  EXPECT_EQ(world.engine->pendingScreen(), "GameOver");
  world.step();
  EXPECT_EQ(screenName(), "GameOver");
  EXPECT_EQ(sdk.showing(), nullptr);
}

TEST_F(AdControllerTest, ShowWithoutALoadedInterstitialOpensGameOverAtOnce) {
  enum class Before { NothingRequested, StillLoading, NotInitialised };
  for (Before b : {Before::NothingRequested, Before::StillLoading, Before::NotInitialised}) {
    SCOPED_TRACE(static_cast<int>(b));
    // The pass before ended on GameOver, so each pass reopens BlockGame to get a new controller
    // with no request of its own.
    world.engine->openScreen("BlockGame");
    world.step();
    if (b != Before::NotInitialised) ctrl().InitializeAppId();
    if (b != Before::NothingRequested) ctrl().LoadBannerGameOver_VorovUv();
    world.step();
    ctrl().ShowBannerGameOver();
    EXPECT_EQ(world.engine->pendingScreen(), "GameOver");
    EXPECT_EQ(sdk.showing(), nullptr);
    world.step();
    EXPECT_EQ(screenName(), "GameOver");
  }
}

TEST_F(AdControllerTest, LoadedInterstitialIsShownAndGameOverOpensOneFrameAfterItCloses) {
  ctrl().InitializeAppId();
  ctrl().LoadBannerGameOver_VorovUv();
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Interstitial));
  world.step();
  ctrl().ShowBannerGameOver();
  ASSERT_NE(sdk.showing(), nullptr);
  EXPECT_EQ(world.engine->pendingScreen(), "");
  // Time alone does not close the ad: 120 frames pass and the screen stays until closeShown.
  world.step(120);  // the player looks at it for a while
  EXPECT_EQ(screenName(), "BlockGame");

  ASSERT_TRUE(sdk.closeShown());
  world.step();  // closed arrives: interstitial destroyed, one-frame wait begins
  EXPECT_EQ(screenName(), "BlockGame");
  EXPECT_EQ(ctrl().interstitial, nullptr);
  EXPECT_TRUE(sdk.interstitials().empty());
  world.step();
  EXPECT_EQ(screenName(), "GameOver");
}

TEST_F(AdControllerTest, RequestsBeforeInitialiseFailWithAMessage) {
  ctrl().LoadBannerV_Block();
  ctrl().LoadBannerGameOver_VorovUv();
  // InitializeAppId was not called. The requests are not lost silently but fail through their
  // handlers, and one step is enough to log both.
  world.step();
  EXPECT_TRUE(logged(std::string("Banner failed to load: ") + eng::kAdsNotInitialised));
  EXPECT_TRUE(logged(std::string("Interstitial failed to load: ") + eng::kAdsNotInitialised));
}

TEST_F(AdControllerTest, DestroyedAdsAndGoneControllersGetNoEvents) {
  ctrl().InitializeAppId();
  ctrl().LoadBannerGameOver_VorovUv();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "late"));
  ctrl().DestroyBannerGameOver();  // its failure is already queued
  world.step();
  EXPECT_FALSE(logged("Interstitial failed to load: late"));

  // A banner outlives its screen; its handler must not reach the removed controller.
  ctrl().LoadBannerV_Block();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Banner, "after the screen"));
  world.engine->openScreen("GameOver");
  world.step();
  EXPECT_FALSE(logged("Banner failed to load: after the screen"));
  EXPECT_EQ(sdk.banners().size(), 1u);
}

// The SDK's own promises, as every controller relies on them.
TEST(AdSdkEvents, DeliveredOnTheFrameLoopOneAtATimeAndNeverAfterRemoval) {
  ScriptedAdSdk sdk;
  TestWorld world;
  world.engine->setAdSdk(&sdk);
  world.open("Empty", [](eng::Screen&) {});
  std::vector<std::string> seen;
  std::optional<eng::FramePhase> initPhase;
  sdk.initialize([&] { initPhase = world.engine->phase(); });
  // initialize has not run its callback yet; that happens in the Events phase of the step below.
  EXPECT_FALSE(initPhase);

  auto ad = sdk.createInterstitial("unit");
  // Captured by reference and filled in after the first handler is registered, so the lambda reads
  // the real id when the event is delivered.
  eng::AdHandlerId second = 0;
  ad->onFailedToLoad([&](const std::string& m) {
    seen.push_back("first " + m);
    ad->removeHandler(second);  // removed mid-delivery: must not run for this event
  });
  second = ad->onFailedToLoad([&](const std::string& m) { seen.push_back("second " + m); });
  const eng::AdHandlerId removed =
      ad->onFailedToLoad([&](const std::string&) { seen.push_back("removed"); });
  ad->load(eng::AdRequestBuilder().addExtra("npa", "1").build());
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "x"));
  ad->removeHandler(removed);  // the event is already queued
  world.step();
  EXPECT_EQ(initPhase, eng::FramePhase::Events);
  EXPECT_EQ(seen, std::vector<std::string>{"first x"});

  // Loading again after a failure, and an event raised by a handler waits a frame.
  seen.clear();
  // This handler joins the first one, which is still registered, and asks for another load during
  // delivery. That failNext then finds a request to fail with z proves the load counted, and the
  // one pending event shows it waits for the next step.
  ad->onFailedToLoad([&](const std::string&) { ad->load({}); });
  ad->load({});
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "y"));
  world.step();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "z"));
  EXPECT_EQ(sdk.pendingEvents(), 1u);
  world.step();
  EXPECT_EQ(seen.back(), "first z");

  // Closed comes once; nothing follows a destroy.
  seen.clear();
  ad->destroy();
  ad = sdk.createInterstitial("unit2");
  int closed = 0;
  ad->onClosed([&] { ++closed; });
  ad->load({});
  sdk.succeedNext(Ad::Kind::Interstitial);
  world.step();
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  // Showing uses the ad up at once, before it is closed.
  EXPECT_FALSE(ad->isLoaded());
  sdk.closeShown();
  // Nothing is showing any more, so a second close is refused and the counter stays at one.
  EXPECT_FALSE(sdk.closeShown());
  world.step(3);
  EXPECT_EQ(closed, 1);
  ad->destroy();
  // Calls on a destroyed ad bring no further events, and its handlers are gone, as the count of 0
  // confirms.
  ad->show();
  ad->load({});
  world.step();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ad->handlerCount(), 0u);
}

}  // namespace
