// Breaker from start to game over: start attributes, lives, the reset between
// serves, game over and its timeline, the level sign, the time-scale ramp,
// pause and focus, and the options menu's Breaker branch.

#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "mode/mode.h"
#include "tests/breaker/flow_world.h"

namespace breaker_test {
namespace {

using eng::Ad;
using mode::GameMode;

// Drives the Breaker screen through its real frame loop and checks what the player and the rest of
// the program would see. A test builds a fresh FlowWorld, opens the screen, then moves it on by
// stepped frames, taps, key and app events, or by writing straight into the play and flow state to
// reach a situation quickly. Results are read back from that state, from scene and overlay
// objects, and from the stored settings, the ad SDK and the current screen name. The difficulty is
// static state, so it has to be set before the screen opens, and ball tests wait for a serve
// before they drop anything.
TEST_F(BreakerFlowTest, StartAttributesFollowTheDifficulty) {
  struct Case {
    void (*set)();
    const char* label;
    const char* file;
    float start, globalDelta, brickDelta, obstacleDelta;
    int chance;
  };
  const Case cases[] = {
      {GameMode::Set_Classic_State, "CLASSIC", "saveFile_breaker_classic", 8, 0.5f, 0.04f, 0.02f,
       0},
      {GameMode::Set_Easy_State, "EASY", "saveFile_breaker_easy", 8, 0.4f, 0.03f, 0.01f, -15},
      {GameMode::Set_Hard_State, "HARD", "saveFile_breaker_hard", 10, 0.8f, 0.07f, 0.03f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.set();
    FlowWorld w;
    // A leftover score from an earlier game; reading 0 after the open shows that opening clears
    // it, not that it was never set.
    w.world.engine->settings().setInt("ScoreTmp", 77);
    auto& g = w.open();
    EXPECT_EQ(w.text(sceneOf(g).LevelMode_Text), c.label);
    EXPECT_EQ(g.savePath, w.world.engine->data().path(c.file));
    // The offset 17 skips "saveFile_breaker_", so "saveFile_breaker_easy" leaves "easy" and the
    // expected key is "File_Save_DateTime_breaker_easy".
    EXPECT_EQ(g.settings_FileDate_String,
              std::string("File_Save_DateTime_breaker_") + (c.file + 17));
    EXPECT_EQ(g.settings_HiScore_String, "BreakerHiScore");
    EXPECT_FLOAT_EQ(tuningOf(g).BallSpeed_Start, c.start);
    EXPECT_FLOAT_EQ(tuningOf(g).BallSpeed_GlobalAdd_Delta, c.globalDelta);
    EXPECT_FLOAT_EQ(tuningOf(g).BallSpedd_Add_Delta, c.brickDelta);
    EXPECT_FLOAT_EQ(tuningOf(g).BallSpedd_Add_Delta_Obstacle, c.obstacleDelta);
    EXPECT_EQ(tuningOf(g).Chance_BuffsDebuffs_Delta, c.chance);
    EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), 0);
    EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
    EXPECT_EQ(playOf(g).LevelCountForAdd, 2);
  }
  // No difficulty at all: the screen makes it Classic before reading it.
  GameMode::resetProcessState();
  FlowWorld w;
  auto& g = w.open();
  EXPECT_TRUE(GameMode::Global_Breaker_Game_Bool);
  EXPECT_TRUE(GameMode::Global_Classic_Bool);
  EXPECT_EQ(w.text(sceneOf(g).LevelMode_Text), "CLASSIC");
}

TEST_F(BreakerFlowTest, LivesCountDownServeByServeAndTheThirdLostBallEndsTheGame) {
  FlowWorld w;
  auto& g = w.open();
  EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), "3");
  ASSERT_TRUE(w.waitForServe());
  EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), "2");  // the ball on the paddle is no spare life
  EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), 0);
  // The state counts the ball in play and the HUD does not, so they differ by one after a serve.
  // After the first lost ball the state holds 2 and the next serve shows "1"; after the second it
  // holds 1 and shows "0".
  for (int lost = 1; lost <= 2; ++lost) {
    w.dropAllBalls();
    w.step(2);
    EXPECT_EQ(playOf(g).Breaker_LivesCount, 3 - lost);
    ASSERT_TRUE(w.waitForServe());
    EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), std::to_string(2 - lost));
  }
  // Written directly so that the value found in ScoreTmp after the last ball can only have come
  // from the game-over path.
  playOf(g).Breaker_Score = 345;
  w.dropAllBalls();  // no video loaded: no menu, the game is lost
  w.step(2);
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 0);
  EXPECT_EQ(w.text(sceneOf(g).Breaker_livesHud), "0");
  EXPECT_FALSE(flowOf(g).BreakerInGame_Bool);
  EXPECT_TRUE(flowOf(g).GameOver_No_More_Lives_Bool);
  EXPECT_FALSE(flowOf(g).NoLives_Menu_IsOpen_Bool);
  EXPECT_TRUE(w.logged("GAME OVER"));
  EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), 345);
  w.seconds(5);
  EXPECT_EQ(w.balls(), 0u);  // a serve that was due places no ball after the end
}

TEST_F(BreakerFlowTest, OnlyTheLastBallCostsALifeAndTwoFallingTogetherCostOne) {
  FlowWorld w;
  auto& g = w.open();
  ASSERT_TRUE(w.waitForServe());
  g.Buff_MultiBall();  // one ball becomes three
  w.step();
  ASSERT_EQ(w.balls(), 3u);
  auto balls = eng::liveChildren(sceneOf(g).BallsGr);
  // Destroying a ball does not by itself run the check here, so the test calls CheckGameOver as a
  // fall would. Two balls remain, and the count stays at 3.
  w.screen().destroy(balls[0]);
  g.CheckGameOver();
  w.step(3);
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
  EXPECT_EQ(w.balls(), 2u);
  // The last two reach the death wall in one frame.
  for (eng::Object* b : eng::liveChildren(sceneOf(g).BallsGr)) {
    // Both checks are requested before a frame passes, and by the time they run no ball is left
    // for either. The pair must take one life, 3 to 2; counting each request would give 1.
    w.screen().destroy(b);
    g.CheckGameOver();
  }
  w.step(3);
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 2);
}

TEST_F(BreakerFlowTest, LastBrickBreakingWhileTheBallFallsCostsNoLife) {
  FlowWorld w;
  auto& g = w.open();
  ASSERT_TRUE(w.waitForServe());
  w.breakAllBricks();
  // The order matters: with the bricks already gone, the pending check finds no ball but also a
  // finished level. The level change has to win, leaving 3 lives and moving on to level 2.
  w.dropAllBalls();  // in the same frame as the last brick
  w.step(3);
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
  w.seconds(2);
  EXPECT_EQ(playOf(g).CurrentLevel, 2);
  EXPECT_TRUE(flowOf(g).BreakerInGame_Bool);
}

TEST_F(BreakerFlowTest, GameOverTimelineHandsOverToGameOverAfterTenAndAQuarterSeconds) {
  FlowWorld w;
  auto& g = w.open();
  ASSERT_TRUE(w.waitForServe());
  // Makes the next lost ball the final one without playing through two serves.
  playOf(g).Breaker_LivesCount = 1;
  w.dropAllBalls();
  w.step();  // the check waits one frame
  w.step();
  ASSERT_FALSE(flowOf(g).BreakerInGame_Bool);
  const double t0 = w.screen().clock();
  EXPECT_TRUE(overlayOf(g).blocker->activeSelf());
  // Steps by what is left until t seconds after the game ended, so rounding to whole frames does
  // not add up over the checks. Times must be given in rising order. Most events are bracketed by
  // a check 0.05 s before and one 0.05 s after.
  auto at = [&](double t) { w.seconds(t0 + t - w.screen().clock()); };
  at(0.45);
  EXPECT_EQ(w.video().rewardBasedVideo.get(), &w.sdk.rewardedVideo());
  at(0.55);
  EXPECT_EQ(w.video().rewardBasedVideo, nullptr);  // the shared video's handlers are gone
  EXPECT_EQ(w.sdk.interstitials().size(), 1u);     // the Breaker interstitial is asked for
  at(1.45);
  EXPECT_FALSE(sceneOf(g).Sign_No_More_Lives->activeSelf());
  at(1.55);
  EXPECT_TRUE(sceneOf(g).Sign_No_More_Lives->activeSelf());
  at(3.95);
  EXPECT_FALSE(overlayOf(g).fade->activeSelf());
  at(4.05);
  EXPECT_TRUE(overlayOf(g).fade->activeSelf());
  at(7.95);
  EXPECT_TRUE(sceneOf(g).Sign_No_More_Lives->activeSelf());
  at(8.05);
  EXPECT_FALSE(sceneOf(g).Sign_No_More_Lives->activeSelf());
  at(10.2);
  EXPECT_EQ(w.screenName(), "BreakerGame");
  at(10.25 + 3.0 / 60);  // one frame in the advertising controller, one in the hand-over
  EXPECT_EQ(w.screenName(), "GameOver");
  EXPECT_EQ(w.world.engine->time().timeScale, 1);
}

TEST_F(BreakerFlowTest, LevelSignShowsTheLevelAndPlaysItsSound) {
  sound::SoundController::isSound = true;
  FlowWorld w;
  auto& g = w.open();
  ASSERT_TRUE(w.waitForField());
  w.seconds(0.2);
  EXPECT_TRUE(sceneOf(g).Sign_Level_Number->activeSelf());
  EXPECT_EQ(w.text(sceneOf(g).LevelNumberHud), "LEVEL 1");
  EXPECT_EQ(w.text(sceneOf(g).Breaker_LevelHud), "LEVEL  1");
  w.seconds(2.5);
  EXPECT_FALSE(sceneOf(g).Sign_Level_Number->activeSelf());
  // Shown again while showing: the old one goes and the new one runs its full time.
  g.ShowLevelNumberSign();
  // The sign goes away between 2.5 and 2.7 s after it is asked for. Were the first timer still
  // running, it would hide the second sign roughly 0.5 to 0.7 s into its time, and the check at
  // 2.5 s would fail.
  w.seconds(2);
  g.ShowLevelNumberSign();
  EXPECT_FALSE(sceneOf(g).Sign_Level_Number->activeSelf());
  w.seconds(2.5);
  EXPECT_TRUE(sceneOf(g).Sign_Level_Number->activeSelf());
  w.seconds(0.2);
  EXPECT_FALSE(sceneOf(g).Sign_Level_Number->activeSelf());
}

TEST_F(BreakerFlowTest, OptionsMenuFreezesAndClosingRampsTimeBackOverAboutOneSecond) {
  FlowWorld w;
  auto& g = w.open();
  w.seconds(1);
  ASSERT_TRUE(w.world.host->tap("b_options_menu_gr"));
  w.step();
  EXPECT_EQ(w.world.engine->time().timeScale, 0);
  EXPECT_TRUE(overlayOf(g).menu->activeSelf());
  // The screen clock follows the time scale, so two more seconds of frames must leave it exactly
  // where it was.
  const double clock = w.screen().clock();
  w.seconds(2);
  EXPECT_EQ(w.screen().clock(), clock);
  ASSERT_TRUE(w.world.host->tap("b_opt_menu_close_gr"));
  EXPECT_FALSE(overlayOf(g).menu->activeSelf());
  int frames = 0;
  // The limit of 600 frames, ten seconds at 60 a second, turns a ramp that never ends into a
  // failed check instead of a hang.
  while (w.world.engine->time().timeScale < 1 && frames < 600) {
    w.step();
    ++frames;
  }
  EXPECT_EQ(w.world.engine->time().timeScale, 1);
  // About 70 frames; the tolerance accepts 65 to 76.
  EXPECT_NEAR(frames / 60.0, 1.17, 0.1);
  // Opening again mid-ramp stops the ramp: the game stays frozen.
  g.TimeScaleUp();
  w.step(5);
  g.Options_Menu_Open();
  // Longer than the whole ramp, so one that was still alive would have raised the scale by now.
  w.seconds(3);
  EXPECT_EQ(w.world.engine->time().timeScale, 0);
}

TEST_F(BreakerFlowTest, InterruptionsFreezeIntoTheMenuUnlessAMenuOrAnInterstitialIsInTheWay) {
  using T = eng::InputEvent::Type;
  enum class InTheWay { Nothing, OptionsMenu, NoLivesMenu, InterstitialAboutToShow, GameOver };
  for (InTheWay c : {InTheWay::Nothing, InTheWay::OptionsMenu, InTheWay::NoLivesMenu,
                     InTheWay::InterstitialAboutToShow, InTheWay::GameOver}) {
    // Regaining focus is expected to open the menu and freeze just as losing it does.
    for (T event : {T::AppPause, T::FocusLost, T::FocusGained}) {
      // The situation is the tens part of the trace number, so a NoLivesMenu failure reads 20 plus
      // the event's value.
      SCOPED_TRACE(static_cast<int>(c) * 10 + static_cast<int>(event));
      FlowWorld w;
      auto& g = w.open();
      w.seconds(1);
      // Shows the menu object without going through Options_Menu_Open, so time still runs at 1 and
      // any freeze seen below would come from the event itself.
      if (c == InTheWay::OptionsMenu) overlayOf(g).menu->setActive(true);
      if (c == InTheWay::NoLivesMenu) flowOf(g).NoLives_Menu_IsOpen_Bool = true;
      if (c == InTheWay::InterstitialAboutToShow) flowOf(g).Interstitial_BeforeShow_Bool = true;
      if (c == InTheWay::GameOver) flowOf(g).BreakerInGame_Bool = false;
      w.world.host->app(event);
      w.step();
      const bool freezes = c == InTheWay::Nothing;
      EXPECT_EQ(w.world.engine->time().timeScale, freezes ? 0 : 1);
      EXPECT_EQ(overlayOf(g).menu->activeSelf(), freezes || c == InTheWay::OptionsMenu);
    }
  }
  // The back key (Escape, a pad's Start or B) keeps the same rule for opening
  // the menu, and closes one that is open.
  for (InTheWay c : {InTheWay::Nothing, InTheWay::OptionsMenu, InTheWay::NoLivesMenu,
                     InTheWay::InterstitialAboutToShow, InTheWay::GameOver}) {
    for (eng::Key key : {eng::Key::Escape, eng::Key::Back}) {
      SCOPED_TRACE(static_cast<int>(c) * 10 + static_cast<int>(key));
      FlowWorld w;
      auto& g = w.open();
      w.seconds(1);
      // Opened the regular way here, since the key has to close a menu that really froze the game.
      if (c == InTheWay::OptionsMenu) g.Options_Menu_Open();
      if (c == InTheWay::NoLivesMenu) flowOf(g).NoLives_Menu_IsOpen_Bool = true;
      if (c == InTheWay::InterstitialAboutToShow) flowOf(g).Interstitial_BeforeShow_Bool = true;
      if (c == InTheWay::GameOver) flowOf(g).BreakerInGame_Bool = false;
      w.world.host->keyTap(key);
      w.step(2);
      const bool opens = c == InTheWay::Nothing;
      EXPECT_EQ(overlayOf(g).menu->activeSelf(), opens);
      // Closing the menu starts the time-scale ramp, so two frames later the scale is somewhere
      // between 0 and 1 and no exact value can be expected.
      if (c != InTheWay::OptionsMenu) {
        EXPECT_EQ(w.world.engine->time().timeScale, opens ? 0 : 1);
      }
    }
  }

  // A focus loss while the system has paused the app changes nothing further.
  FlowWorld w;
  auto& g = w.open();
  w.seconds(1);
  w.world.host->app(T::AppPause);
  w.step();
  EXPECT_TRUE(flowOf(g).Global_Pause);
  // Hidden by hand so that a second opening would be noticed. The focus loss must leave it hidden
  // while Global_Pause is set, and the resume clears the flag and brings the menu back.
  overlayOf(g).menu->setActive(false);
  w.world.host->app(T::FocusLost);
  w.step();
  EXPECT_FALSE(overlayOf(g).menu->activeSelf());
  w.world.host->app(T::AppResume);
  w.step();
  EXPECT_FALSE(flowOf(g).Global_Pause);
  EXPECT_TRUE(overlayOf(g).menu->activeSelf());
}

TEST_F(BreakerFlowTest, FocusBackWhileAnInterstitialWasAboutToShowAsksForItAgain) {
  FlowWorld w;
  auto& g = w.open();
  w.ads().LoadBannerInGame_Breaker();
  // Completes the pending load, so there is an ad ready to be shown when focus returns.
  w.loadAll(Ad::Kind::Interstitial);
  flowOf(g).Interstitial_InShow_Bool = true;  // the show had begun, the ad never opened
  w.world.host->app(eng::InputEvent::Type::FocusGained);
  w.step(2);
  EXPECT_NE(w.sdk.showing(), nullptr);
}

TEST_F(BreakerFlowTest, RetryWithoutAnInterstitialRestartsThreeFramesAfterTheClick) {
  FlowWorld w;
  auto& g = w.open();
  ASSERT_TRUE(w.waitForServe());
  playOf(g).Breaker_Score = 120;
  w.seconds(7);
  ASSERT_TRUE(w.world.host->tap("b_options_menu_gr"));
  w.step();
  // The click lands in the second frame of the tap.
  w.world.host->press(w.screen().toScreen(*w.screen().find("b_opt_menu_retry_gr")));
  w.step();
  w.world.host->release();
  w.step();
  EXPECT_TRUE(flowOf(g).RestartGame_Bool);
  EXPECT_TRUE(sceneOf(g).Zaglushka_For_Menu_UI->activeSelf());
  // Two frames after the click nothing has been reset yet: the score is still 120 and the menu is
  // still up. The third frame does the whole restart and puts time straight back to 1, without the
  // ramp that closing the menu uses.
  w.step(2);
  EXPECT_EQ(playOf(g).Breaker_Score, 120);
  EXPECT_TRUE(overlayOf(g).menu->activeSelf());
  w.step();
  EXPECT_EQ(playOf(g).Breaker_Score, 0);
  EXPECT_FALSE(overlayOf(g).menu->activeSelf());
  EXPECT_FALSE(flowOf(g).RestartGame_Bool);
  EXPECT_FALSE(sceneOf(g).Zaglushka_For_Menu_UI->activeSelf());
  EXPECT_EQ(w.world.engine->time().timeScale, 1);
  EXPECT_EQ(w.sdk.interstitials().size(), 1u);  // a new interstitial starts loading
  EXPECT_EQ(w.screenName(), "BreakerGame");
}

TEST_F(BreakerFlowTest, HomeGoesThroughAShownInterstitialToTheMainMenu) {
  FlowWorld w;
  auto& g = w.open();
  w.ads().LoadBannerInGame_Breaker();
  // With a loaded interstitial, Home has to show it first and remember the exit in
  // ExitToMainMenu_Bool.
  w.loadAll(Ad::Kind::Interstitial);
  w.seconds(7);
  g.Options_Menu_Open();
  ASSERT_TRUE(w.world.host->tap("b_opt_menu_home_gr"));
  w.step(2);
  ASSERT_NE(w.sdk.showing(), nullptr);
  EXPECT_TRUE(flowOf(g).ExitToMainMenu_Bool);
  w.step(2);
  EXPECT_TRUE(flowOf(g).Interstitial_IsOpen);
  // Waiting alone must not leave the screen; the main menu comes after the ad is closed.
  w.seconds(3);
  EXPECT_EQ(w.screenName(), "BreakerGame");
  ASSERT_TRUE(w.sdk.closeShown());
  w.step(3);
  EXPECT_EQ(w.screenName(), "MainMenu");
  EXPECT_EQ(w.world.engine->time().timeScale, 1);
  // The rewarded video is shared and outlives this screen, so a handler left on it could call into
  // a screen that is gone. The interstitials must be released on the way out as well.
  EXPECT_EQ(w.sdk.rewardedVideo().handlerCount(), 0u);
  EXPECT_TRUE(w.sdk.interstitials().empty());
}

}  // namespace
}  // namespace breaker_test
