// The Breaker interstitial and the rewarded video, against a stand-in game that
// records what the advertising controllers call back.

#include <gtest/gtest.h>

#include "ads/ad_controller.h"
#include "ads/ad_reward_video_controller.h"
#include "ads/breaker_ad_hosts.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "mode/game_mode.h"
#include "tests/support/scripted_ad_sdk.h"
#include "tests/support/test_host.h"

namespace {

using eng::Ad;
using testing_support::ScriptedAdSdk;
using testing_support::TestWorld;
using Calls = std::vector<std::string>;

// Records every call, with the video's state at that moment where it matters.
class StandInBreaker : public eng::Component,
                       public ads::BreakerInterstitialHost,
                       public ads::RewardedVideoHost {
 public:
  Calls calls;
  bool inShow = false, isOpen = false;
  float timeSinceLastLoad = -1;
  // Stays null until openBreaker fills it in after adding the component, so For_ShowRewardBasedAd
  // tests it before use.
  ScriptedAdSdk* sdk = nullptr;

  void setInterstitial_InShow_Bool(bool on) override { inShow = on; }
  void setInterstitial_IsOpen(bool on) override { isOpen = on; }
  void LoadStateForBreaker() override { calls.push_back("LoadStateForBreaker"); }
  void For_ShowRewardBasedAd() override {
    // The text depends on whether the SDK already has an ad up, so a plain "For_Show" in calls
    // proves that the game was told first.
    calls.push_back(sdk && sdk->showing() ? "For_Show while showing" : "For_Show");
  }
  void For_HandleRewardBasedVideoRewarded() override { calls.push_back("Rewarded"); }
  void For_HandleRewardBasedVideoClosed() override { calls.push_back("Closed"); }
  void setTimeSinceLastLoad_RewardAd(float clock) override { timeSinceLastLoad = clock; }
};

// Gives each test a scripted SDK and an open Breaker screen. Ad results are played by hand: a test
// scripts an outcome on sdk, then steps the world a frame before it checks what the controllers
// did with it.
class BreakerAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode flags are process-wide and would otherwise carry over from an earlier test.
    mode::GameMode::resetProcessState();
    world.engine->setAdSdk(&sdk);
    world.engine->registry().addScreen("Other", [](eng::Screen& s) { s.createObject("other"); });
    openBreaker();
    sdk.initialize({});
    world.step();
  }
  void openBreaker() {
    // The lambda copies this pointer, so it depends neither on a local variable nor on the
    // fixture's this.
    ScriptedAdSdk* s = &sdk;
    world.open("BreakerGame", [s](eng::Screen& screen) {
      auto* o = screen.createObject("ads");
      o->addComponent<ads::AdController>();
      o->addComponent<ads::AdRewardVideoController>();
      screen.createObject("game")->addComponent<StandInBreaker>()->sdk = s;
    });
    // The controllers look for the game on their first frame, so without this step their
    // breaker_GameController would not be set yet.
    world.step();
  }
  // Searches the current screen at each call, and so follows a change of screen. The result is
  // dereferenced unchecked: the open screen must hold the component.
  ads::AdController& ctrl() { return *world.screen().findComponent<ads::AdController>(); }
  ads::AdRewardVideoController& video() {
    return *world.screen().findComponent<ads::AdRewardVideoController>();
  }
  StandInBreaker& game() { return *world.screen().findComponent<StandInBreaker>(); }
  bool logged(const std::string& line) const { return world.engine->log().contains(line); }

  // Declared before world so that it is destroyed after it: the engine keeps the address given to
  // setAdSdk.
  ScriptedAdSdk sdk;
  TestWorld world;
};

TEST_F(BreakerAdsTest, ControllersFindTheGameOnTheirFirstFrame) {
  EXPECT_EQ(ctrl().breaker_GameController.get(), &game());
  EXPECT_EQ(video().breaker_GameController.get(), &game());
  EXPECT_EQ(video().banner_REWARD, eng::appConfig("ads.banner_REWARD"));
  EXPECT_FALSE(video().banner_REWARD.empty());
}

TEST_F(BreakerAdsTest, InterstitialLoadsOnceUntilItFailsAndEveryRequestIsNonPersonalised) {
  ctrl().LoadBannerInGame_Breaker();
  ctrl().LoadBannerInGame_Breaker();  // still loading: nothing new
  ASSERT_EQ(sdk.interstitials().size(), 1u);
  EXPECT_EQ(sdk.interstitials()[0]->unitId(), ctrl().bannerInGame_BREAKER);
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Interstitial));
  world.step();
  ctrl().LoadBannerInGame_Breaker();  // loaded: nothing new
  EXPECT_EQ(sdk.loadCalls().size(), 1u);
  EXPECT_TRUE(ctrl().interstitialLoaded());

  ctrl().DestroyBannerBreakerInGame();
  EXPECT_FALSE(ctrl().interstitialExists());
  ctrl().LoadBannerInGame_Breaker();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Interstitial, "No fill"));
  world.step();
  EXPECT_TRUE(logged("Interstitial failed to load: No fill"));
  EXPECT_FALSE(ctrl().interstitialExists());
  // The failed ad must be gone from the SDK's list too, not merely forgotten by the controller.
  EXPECT_TRUE(sdk.interstitials().empty());
  ctrl().LoadBannerInGame_Breaker();  // the next request makes a new one
  EXPECT_EQ(sdk.interstitials().size(), 1u);

  video().InitializeRewardBasedAd();
  // The whole list is compared, so an additional extra on a request would fail the test as surely
  // as a missing one.
  const std::vector<std::pair<std::string, std::string>> npa{{"npa", "1"}};
  // One load at the start, one after the destroy, one after the failure and one for the video make
  // four; the two repeated requests added none.
  ASSERT_EQ(sdk.loadCalls().size(), 4u);
  for (auto& call : sdk.loadCalls()) EXPECT_EQ(call.request.extras, npa) << call.unitId;
  EXPECT_EQ(sdk.loadCalls().back().unitId, video().banner_REWARD);
  EXPECT_TRUE(game().calls.empty());
}

TEST_F(BreakerAdsTest, ShowWithoutALoadedInterstitialHandsOverOneFrameLaterAndOnce) {
  enum class Before { NothingRequested, StillLoading };
  for (Before b : {Before::NothingRequested, Before::StillLoading}) {
    SCOPED_TRACE(static_cast<int>(b));
    openBreaker();
    if (b == Before::StillLoading) ctrl().LoadBannerInGame_Breaker();
    ctrl().ShowBannerInGame_Breaker();
    ctrl().ShowBannerInGame_Breaker();  // twice in one frame: one hand-over
    // The in-show flag is set within the call itself, while the hand-over waits for the next
    // frame.
    EXPECT_TRUE(game().inShow);
    EXPECT_TRUE(game().calls.empty());
    world.step();
    EXPECT_EQ(game().calls, Calls{"LoadStateForBreaker"});
    // Further frames would expose a second hand-over left over from the doubled call.
    world.step(5);
    EXPECT_EQ(game().calls.size(), 1u);
    EXPECT_EQ(sdk.showing(), nullptr);
  }
}

TEST_F(BreakerAdsTest, LoadedInterstitialShowsOpensAndHandsOverWhenClosed) {
  ctrl().LoadBannerInGame_Breaker();
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Interstitial));
  world.step();
  ctrl().ShowBannerInGame_Breaker();
  EXPECT_EQ(sdk.showing(), nullptr);  // one frame first
  world.step();
  ASSERT_NE(sdk.showing(), nullptr);
  // The ad is already up here, but the flag follows the SDK's opening event, which arrives a frame
  // later.
  EXPECT_FALSE(game().isOpen);
  world.step();  // the opening event
  EXPECT_TRUE(game().isOpen);
  // A long wait shows that closing the ad triggers the hand-over, not elapsed time.
  world.step(100);
  EXPECT_TRUE(game().calls.empty());

  ASSERT_TRUE(sdk.closeShown());
  world.step();
  EXPECT_EQ(game().calls, Calls{"LoadStateForBreaker"});
  EXPECT_FALSE(ctrl().interstitialExists());
  EXPECT_TRUE(sdk.interstitials().empty());
}

TEST_F(BreakerAdsTest, RewardedVideoWatchedToTheEndRewardsThenCloses) {
  video().InitializeRewardBasedAd();
  EXPECT_FALSE(video().rewardAd_AdLoaded_Bool);
  video().ShowRewardBasedAd();  // nothing loaded: nothing happens
  EXPECT_TRUE(game().calls.empty());

  // Moves the clock well away from zero, so the load time checked below cannot pass by being an
  // initial value.
  world.host->runSeconds(2);
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Rewarded));
  world.step();
  EXPECT_TRUE(video().rewardAd_AdLoaded_Bool);
  // No frame runs between the load event and this check, so the screen clock still reads what the
  // controller passed on.
  EXPECT_FLOAT_EQ(game().timeSinceLastLoad, static_cast<float>(world.screen().clock()));
  EXPECT_GT(game().timeSinceLastLoad, 1.9f);

  video().ShowRewardBasedAd();
  EXPECT_EQ(game().calls, Calls{"For_Show"});  // told before the video is up
  ASSERT_NE(sdk.showing(), nullptr);
  ASSERT_TRUE(sdk.finishRewarded());
  world.step();
  EXPECT_EQ(game().calls, (Calls{"For_Show", "Rewarded", "Closed"}));
  EXPECT_FALSE(video().rewardAd_AdLoaded_Bool);
}

TEST_F(BreakerAdsTest, RewardedVideoClosedEarlyOrFailingGivesNoReward) {
  video().InitializeRewardBasedAd();
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Rewarded));
  world.step();
  video().ShowRewardBasedAd();
  // Closes without finishRewarded, so the close event comes with no reward before it.
  ASSERT_TRUE(sdk.closeShown());
  world.step();
  EXPECT_EQ(game().calls, (Calls{"For_Show", "Closed"}));
  EXPECT_FALSE(video().rewardAd_AdLoaded_Bool);

  // Loads again without another InitializeRewardBasedAd; the failure logged below shows that the
  // handlers are still registered after a close.
  video().LoadRewardBasedAd();
  ASSERT_TRUE(sdk.failNext(Ad::Kind::Rewarded, "offline"));
  world.step();
  EXPECT_TRUE(logged("RewardAd failed to load: offline"));
  EXPECT_FALSE(video().rewardAd_AdLoaded_Bool);
  // Still the two calls from the first video: a failed load is logged but not reported to the
  // game.
  EXPECT_EQ(game().calls.size(), 2u);
}

TEST_F(BreakerAdsTest, HandlersLeaveWithTheScreenAndASecondGameHandlesEachEventOnce) {
  // This object belongs to the SDK and outlives the screens, so a handler left on it would remain
  // after its controller is gone.
  eng::RewardedVideoAd& shared = sdk.rewardedVideo();
  video().InitializeRewardBasedAd();
  video().InitializeRewardBasedAd();  // registering again replaces, never doubles
  // Two registrations that added up would give eight.
  EXPECT_EQ(shared.handlerCount(), 4u);
  video().UnRegisterDelegateForRewardAd();
  EXPECT_EQ(shared.handlerCount(), 0u);
  EXPECT_EQ(video().rewardBasedVideo, nullptr);
  // Unregistering does not cancel the load already requested, so it can still succeed and leave
  // the shared video loaded for the next screen.
  ASSERT_TRUE(sdk.succeedNext(Ad::Kind::Rewarded));
  world.step();
  EXPECT_FALSE(video().rewardAd_AdLoaded_Bool);  // nobody listening any more

  // A screen left without unregistering still leaves no handler behind.
  openBreaker();
  video().InitializeRewardBasedAd();
  EXPECT_TRUE(video().rewardAd_AdLoaded_Bool);  // loaded while the last screen held it
  world.engine->openScreen("Other");
  world.step();
  EXPECT_EQ(shared.handlerCount(), 0u);

  openBreaker();
  video().InitializeRewardBasedAd();
  EXPECT_EQ(shared.handlerCount(), 4u);
  // Needs no new load: the video that succeeded earlier has not been shown yet.
  video().ShowRewardBasedAd();
  ASSERT_TRUE(sdk.finishRewarded());
  world.step();
  // An event handled twice would appear twice in this list.
  EXPECT_EQ(game().calls, (Calls{"For_Show", "Rewarded", "Closed"}));
}

TEST_F(BreakerAdsTest, OtherScreensHaveNoBreakerToCallBack) {
  // This screen has only the AdController, so video() and game() must not be called in this test.
  world.open("BlockGame",
             [](eng::Screen& s) { s.createObject("ads")->addComponent<ads::AdController>(); });
  world.step();
  EXPECT_FALSE(ctrl().breaker_GameController);
  ctrl().ShowBannerInGame_Breaker();
  // The hand-over is due one frame after the show call, so two frames go past the moment when a
  // missing game would matter.
  world.step(2);  // no game to hand over to: nothing happens, nothing breaks
  EXPECT_EQ(world.screen().name(), "BlockGame");
}

}  // namespace
