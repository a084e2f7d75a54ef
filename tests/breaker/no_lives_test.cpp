// The no-lives menu: its countdown, giving up, and the rewarded continue.

#include "breaker/b_nolives_menu_playvideo_close.h"
#include "engine/engine.h"
#include "tests/breaker/flow_world.h"

namespace breaker_test {
namespace {

using eng::Ad;

// A game on its last ball with a rewarded video ready.
struct LastLife {
  explicit LastLife(FlowWorld& w) : w(w), g(w.open()) {
    w.loadAll(Ad::Kind::Rewarded);
    EXPECT_TRUE(w.video().rewardAd_AdLoaded_Bool);
    EXPECT_TRUE(w.waitForServe());
    playOf(g).Breaker_LivesCount = 1;
    w.dropAllBalls();
    w.step(2);
  }
  // Steps until the menu shows; false after maxSeconds.
  bool waitForMenu(double maxSeconds = 3) {
    for (double t = 0; t < maxSeconds; t += w.world.host->dt()) {
      if (sceneOf(g).Canvas_NoLives_Menu->activeSelf()) return true;
      w.step();
    }
    return false;
  }
  FlowWorld& w;
  breaker::Breaker_GameController& g;
};

TEST_F(BreakerFlowTest, NoLivesMenuOpensWhenAVideoIsReadyAndCountsDownToTheEnd) {
  FlowWorld w;
  LastLife last(w);
  auto& g = last.g;
  EXPECT_TRUE(flowOf(g).NoLives_Menu_IsOpen_Bool);
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
  EXPECT_TRUE(overlayOf(g).blocker->activeSelf());
  EXPECT_FALSE(sceneOf(g).Canvas_NoLives_Menu->activeSelf());
  ASSERT_TRUE(last.waitForMenu());
  const double shown = w.screen().clock();
  EXPECT_EQ(w.text(sceneOf(g).NoLives_Menu_Timer_UI), "15");
  w.seconds(1.01);
  EXPECT_EQ(w.text(sceneOf(g).NoLives_Menu_Timer_UI), "14");
  // While the menu is open an interruption does not freeze the game.
  w.world.host->app(eng::InputEvent::Type::FocusLost);
  w.step();
  EXPECT_EQ(w.world.engine->time().timeScale, 1);
  // Nor does the back key: no options menu under the panel, the count goes on.
  for (eng::Key key : {eng::Key::Escape, eng::Key::Back}) {
    w.world.host->keyTap(key);
    w.step();
    EXPECT_EQ(w.world.engine->time().timeScale, 1);
    EXPECT_FALSE(overlayOf(g).menu->activeSelf());
  }
  w.seconds(1.0);
  EXPECT_EQ(w.text(sceneOf(g).NoLives_Menu_Timer_UI), "13");
  w.seconds(shown + 15.0 - w.screen().clock() + 0.01);
  EXPECT_EQ(w.text(sceneOf(g).NoLives_Menu_Timer_UI), "0");
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
  w.seconds(0.12);
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
  w.seconds(0.05);  // 15.15 s after the menu appeared
  EXPECT_FALSE(flowOf(g).BreakerInGame_Bool);
  EXPECT_FALSE(sceneOf(g).Canvas_NoLives_Menu->activeSelf());
  EXPECT_TRUE(flowOf(g).GameOver_No_More_Lives_Bool);
  EXPECT_EQ(playOf(g).NoLives_Menu_Timer_CountDownValue, 15);
}

// Without a pointer: the keys (a pad's D-pad and A arrive as them) move a
// highlight between WATCH and the close button, and Return presses it.
TEST_F(BreakerFlowTest, NoLivesPanelByKeys) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watch" : "close");
    FlowWorld w;
    LastLife last(w);
    ASSERT_TRUE(last.waitForMenu());
    w.step();
    const std::string want =
        watch ? breaker::kPlayVideoButtonName : breaker::kNoLivesCloseButtonName;
    for (int i = 0; i < 4; ++i) {
      w.world.host->keyTap(eng::Key::Tab);
      w.step();
      const eng::Object* f = w.world.engine->focus().focused();
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(f->name == breaker::kPlayVideoButtonName ||
                  f->name == breaker::kNoLivesCloseButtonName)
          << f->name;
      EXPECT_TRUE(w.world.engine->focus().visible());
      if (f->name == want) break;
    }
    ASSERT_EQ(w.world.engine->focus().focused()->name, want);
    w.world.host->keyTap(eng::Key::Return);
    w.step(2);
    if (watch) {
      EXPECT_NE(w.sdk.showing(), nullptr);
      EXPECT_TRUE(flowOf(last.g).BreakerInGame_Bool);
    } else {
      EXPECT_FALSE(flowOf(last.g).BreakerInGame_Bool);
      EXPECT_FALSE(flowOf(last.g).NoLives_Menu_IsOpen_Bool);
    }
  }
}

TEST_F(BreakerFlowTest, GivingUpEndsTheGame) {
  FlowWorld w;
  LastLife last(w);
  ASSERT_TRUE(last.waitForMenu());
  w.step();
  ASSERT_TRUE(w.world.host->tap(breaker::kNoLivesCloseButtonName));
  EXPECT_FALSE(flowOf(last.g).BreakerInGame_Bool);
  EXPECT_FALSE(flowOf(last.g).NoLives_Menu_IsOpen_Bool);
  w.seconds(11);
  EXPECT_EQ(w.screenName(), "GameOver");
}

TEST_F(BreakerFlowTest, WatchingToTheRewardGivesExactlyThreeLivesAndAServeAtTheSameLevel) {
  FlowWorld w;
  LastLife last(w);
  auto& g = last.g;
  ASSERT_TRUE(last.waitForMenu());
  playOf(g).Breaker_Score = 640;
  const int32_t level = playOf(g).CurrentLevel;
  const size_t bricks = w.bricks();
  w.seconds(3);
  ASSERT_TRUE(w.world.host->tap(breaker::kPlayVideoButtonName));
  ASSERT_NE(w.sdk.showing(), nullptr);
  EXPECT_TRUE(sceneOf(g).Zaglushka_For_Menu_UI->activeSelf());
  EXPECT_EQ(playOf(g).NoLives_Menu_Timer_CountDownValue, 15);
  w.seconds(20);  // the countdown is cancelled while the video plays
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
  ASSERT_TRUE(w.sdk.finishRewarded());
  w.step();  // the events: lives set, the closing waits a frame
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
  EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), "3");
  w.step();
  EXPECT_FALSE(sceneOf(g).Canvas_NoLives_Menu->activeSelf());
  EXPECT_FALSE(flowOf(g).NoLives_Menu_IsOpen_Bool);
  EXPECT_FALSE(overlayOf(g).blocker->activeSelf());
  EXPECT_FALSE(w.video().rewardAd_AdLoaded_Bool);
  ASSERT_TRUE(w.waitForServe());
  EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), "2");
  EXPECT_EQ(playOf(g).CurrentLevel, level);
  EXPECT_EQ(playOf(g).Breaker_Score, 640);
  EXPECT_EQ(w.bricks(), bricks);
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
}

TEST_F(BreakerFlowTest, ClosingTheVideoEarlyEndsTheGame) {
  FlowWorld w;
  LastLife last(w);
  ASSERT_TRUE(last.waitForMenu());
  playOf(last.g).Breaker_LivesCount = 0;
  last.g.For_ShowRewardBasedAd();
  w.video().ShowRewardBasedAd();
  ASSERT_TRUE(w.sdk.closeShown());
  w.step(2);
  EXPECT_FALSE(flowOf(last.g).BreakerInGame_Bool);
  EXPECT_FALSE(sceneOf(last.g).Canvas_NoLives_Menu->activeSelf());
  EXPECT_TRUE(flowOf(last.g).GameOver_No_More_Lives_Bool);
}

// Escape over the video opens no options menu (the no-lives menu is still
// open); a menu that is open over it anyway is hidden at the video's end, which
// must unfreeze the game too, or the continue never serves and the loss never
// reaches "GameOver".
TEST_F(BreakerFlowTest, OptionsMenuOpenedDuringTheVideoLeavesNoFrozenGame) {
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
    FlowWorld w;
    LastLife last(w);
    auto& g = last.g;
    ASSERT_TRUE(last.waitForMenu());
    w.step();
    ASSERT_TRUE(w.world.host->tap(breaker::kPlayVideoButtonName));
    ASSERT_NE(w.sdk.showing(), nullptr);
    w.world.host->keyTap(eng::Key::Escape);
    w.step();
    EXPECT_FALSE(overlayOf(g).menu->activeSelf());
    EXPECT_EQ(w.world.engine->time().timeScale, 1);
    g.Options_Menu_Open();
    ASSERT_TRUE(overlayOf(g).menu->activeSelf());
    ASSERT_EQ(w.world.engine->time().timeScale, 0);
    ASSERT_TRUE(rewarded ? w.sdk.finishRewarded() : w.sdk.closeShown());
    w.step(2);
    EXPECT_FALSE(overlayOf(g).menu->activeSelf());
    EXPECT_GT(w.world.engine->time().timeScale, 0);
    if (rewarded) {
      EXPECT_TRUE(w.waitForServe());
      EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
    } else {
      w.seconds(11);
      EXPECT_EQ(w.screenName(), "GameOver");
    }
  }
}

TEST_F(BreakerFlowTest, WatchWithNoVideoLoadedDoesNothingAndTheCountdownGoesOn) {
  FlowWorld w;
  LastLife last(w);
  ASSERT_TRUE(last.waitForMenu());
  // The video is spent elsewhere and a new one is still loading.
  w.video().UnRegisterDelegateForRewardAd();
  w.sdk.rewardedVideo().show();
  w.sdk.closeShown();
  w.step();
  w.video().InitializeRewardBasedAd();
  w.seconds(2);
  ASSERT_TRUE(w.world.host->tap(breaker::kPlayVideoButtonName));
  EXPECT_EQ(w.sdk.showing(), nullptr);
  EXPECT_EQ(w.text(sceneOf(last.g).NoLives_Menu_Timer_UI), "13");
  w.seconds(1);
  EXPECT_EQ(w.text(sceneOf(last.g).NoLives_Menu_Timer_UI), "12");
}

TEST_F(BreakerFlowTest, ASecondLossOfAllLivesOpensTheMenuAgainFromFifteen) {
  FlowWorld w;
  LastLife last(w);
  auto& g = last.g;
  ASSERT_TRUE(last.waitForMenu());
  w.seconds(4);
  ASSERT_TRUE(w.world.host->tap(breaker::kPlayVideoButtonName));
  ASSERT_TRUE(w.sdk.finishRewarded());
  w.step(2);
  ASSERT_TRUE(w.waitForServe());
  w.video().LoadRewardBasedAd();
  w.loadAll(Ad::Kind::Rewarded);
  playOf(g).Breaker_LivesCount = 1;
  w.dropAllBalls();
  w.step(2);
  ASSERT_TRUE(last.waitForMenu());
  EXPECT_EQ(w.text(sceneOf(g).NoLives_Menu_Timer_UI), "15");
}

TEST_F(BreakerFlowTest, ASecondBreakerGameHandlesEachRewardedEventOnce) {
  FlowWorld w;
  {
    LastLife last(w);
    ASSERT_TRUE(last.waitForMenu());
    ASSERT_TRUE(w.world.host->tap(breaker::kNoLivesCloseButtonName));
    w.seconds(11);
    ASSERT_EQ(w.screenName(), "GameOver");
  }
  EXPECT_EQ(w.sdk.rewardedVideo().handlerCount(), 0u);
  LastLife again(w);
  EXPECT_EQ(w.sdk.rewardedVideo().handlerCount(), 4u);
  ASSERT_TRUE(again.waitForMenu());
  ASSERT_TRUE(w.world.host->tap(breaker::kPlayVideoButtonName));
  playOf(again.g).Breaker_LivesCount = 0;
  ASSERT_TRUE(w.sdk.finishRewarded());
  w.step(3);
  EXPECT_EQ(playOf(again.g).Breaker_LivesCount, 3);
  EXPECT_TRUE(flowOf(again.g).BreakerInGame_Bool);
  ASSERT_TRUE(w.waitForServe());
  EXPECT_EQ(w.balls(), 1u);  // one serve, not two
}

}  // namespace
}  // namespace breaker_test
