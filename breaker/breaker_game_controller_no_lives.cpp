// The no-lives menu and the rewarded continue: offered when the last life is
// lost while a rewarded video is ready, with a 15-second countdown; the reward
// gives three lives and a new serve at the same level, anything else ends the game.
#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_game_controller.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/hud.h"

namespace breaker {

namespace {

constexpr double kMenuDelay = 1.5;
constexpr double kTick = 1;
constexpr double kAfterZero = 0.15;
constexpr const char* kTickName = "NoLives_Menu_CountDownTimer";
constexpr int32_t kRewardLives = 3;
// The continue's serve: the paddle is at its start at once.
constexpr float kContinueServe = 0.05f;
constexpr float kGiveUpServe = 0.01f;

using gamekit::show;

}  // namespace

eng::Routine Breaker_GameController::Open_NoLives_Menu() {
  flow.NoLives_Menu_IsOpen_Bool = true;
  show(overlay.blocker, true);
  co_await eng::seconds(kMenuDelay);
  show(scene.Canvas_NoLives_Menu, true);
  NoLives_Menu_CountDownTimer();
}

void Breaker_GameController::NoLives_Menu_CountDownTimer() {
  if (play.NoLives_Menu_Timer_CountDownValue <= 0) {
    play.NoLives_Menu_Timer_CountDownValue = 0;
    setText(scene.NoLives_Menu_Timer_UI, "0");
    noLivesGameOver_ = startRoutine(NoLives_Menu_CountDownTimer_GameOver());
    return;
  }
  setText(scene.NoLives_Menu_Timer_UI, std::to_string(play.NoLives_Menu_Timer_CountDownValue));
  play.NoLives_Menu_Timer_CountDownValue -= 1;
  // Ends with this controller, so the call never outlives it.
  invoke(kTickName, kTick, [this] { NoLives_Menu_CountDownTimer(); });
}

eng::Routine Breaker_GameController::NoLives_Menu_CountDownTimer_GameOver() {
  co_await eng::seconds(kAfterZero);
  Close_NoLives_Menu();
}

void Breaker_GameController::closeNoLivesMenu() {
  show(scene.Canvas_NoLives_Menu, false);
  cancelInvoke(kTickName);
  flow.NoLives_Menu_IsOpen_Bool = false;
  play.NoLives_Menu_Timer_CountDownValue = tuning.NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::continueOrLose(float serveDeltaT) {
  if (play.Breaker_LivesCount <= 0) {
    loseForLackOfLives();
    return;
  }
  show(scene.Zaglushka_For_Menu_UI, false);
  show(overlay.blocker, false);
  GameState_BallOnPaddle_PaddleAppearAtStartPos(serveDeltaT);
}

void Breaker_GameController::Close_NoLives_Menu() {
  closeNoLivesMenu();
  continueOrLose(kGiveUpServe);
}

void Breaker_GameController::For_ShowRewardBasedAd() {
  show(scene.Zaglushka_For_Menu_UI, true);
  cancelInvoke(kTickName);
  // A countdown that has just reached 0 must not end the game under the video.
  stopRoutine(noLivesGameOver_);
  play.NoLives_Menu_Timer_CountDownValue = tuning.NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::For_HandleRewardBasedVideoRewarded() {
  play.Breaker_LivesCount = kRewardLives;
  setText(scene.Breaker_livesHud, std::to_string(play.Breaker_LivesCount));
}

void Breaker_GameController::For_HandleRewardBasedVideoClosed() {
  startRoutine(For_HandleRewardBasedVideoClosed_Coroutine());
}

eng::Routine Breaker_GameController::For_HandleRewardBasedVideoClosed_Coroutine() {
  // The rewarded event may come in the frame after the closed one.
  co_await eng::nextFrame();
  show(scene.Canvas_NoLives_Menu, false);
  // An options menu opened over the video froze the game; hidden now, it
  // must not leave the serve or the game-over sequence waiting for ever.
  if (optionsMenuOpen()) closeOptionsMenuForGameOver();
  flow.NoLives_Menu_IsOpen_Bool = false;
  continueOrLose(kContinueServe);
}

}  // namespace breaker
