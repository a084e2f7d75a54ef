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
  NoLives_Menu_IsOpen_Bool = true;
  show(overlay.blocker, true);
  co_await eng::seconds(kMenuDelay);
  show(Canvas_NoLives_Menu, true);
  NoLives_Menu_CountDownTimer();
}

void Breaker_GameController::NoLives_Menu_CountDownTimer() {
  if (NoLives_Menu_Timer_CountDownValue <= 0) {
    NoLives_Menu_Timer_CountDownValue = 0;
    setText(NoLives_Menu_Timer_UI, "0");
    noLivesGameOver_ = startRoutine(NoLives_Menu_CountDownTimer_GameOver());
    return;
  }
  setText(NoLives_Menu_Timer_UI, std::to_string(NoLives_Menu_Timer_CountDownValue));
  NoLives_Menu_Timer_CountDownValue -= 1;
  // Ends with this controller, so the call never outlives it.
  invoke(kTickName, kTick, [this] { NoLives_Menu_CountDownTimer(); });
}

eng::Routine Breaker_GameController::NoLives_Menu_CountDownTimer_GameOver() {
  co_await eng::seconds(kAfterZero);
  Close_NoLives_Menu();
}

void Breaker_GameController::closeNoLivesMenu() {
  show(Canvas_NoLives_Menu, false);
  cancelInvoke(kTickName);
  NoLives_Menu_IsOpen_Bool = false;
  NoLives_Menu_Timer_CountDownValue = NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::continueOrLose(float serveDeltaT) {
  if (Breaker_LivesCount <= 0) {
    loseForLackOfLives();
    return;
  }
  show(Zaglushka_For_Menu_UI, false);
  show(overlay.blocker, false);
  GameState_BallOnPaddle_PaddleAppearAtStartPos(serveDeltaT);
}

void Breaker_GameController::Close_NoLives_Menu() {
  closeNoLivesMenu();
  continueOrLose(kGiveUpServe);
}

void Breaker_GameController::For_ShowRewardBasedAd() {
  show(Zaglushka_For_Menu_UI, true);
  cancelInvoke(kTickName);
  // A countdown that has just reached 0 must not end the game under the video.
  stopRoutine(noLivesGameOver_);
  NoLives_Menu_Timer_CountDownValue = NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::For_HandleRewardBasedVideoRewarded() {
  Breaker_LivesCount = kRewardLives;
  setText(Breaker_livesHud, std::to_string(Breaker_LivesCount));
}

void Breaker_GameController::For_HandleRewardBasedVideoClosed() {
  startRoutine(For_HandleRewardBasedVideoClosed_Coroutine());
}

eng::Routine Breaker_GameController::For_HandleRewardBasedVideoClosed_Coroutine() {
  // The rewarded event may come in the frame after the closed one.
  co_await eng::nextFrame();
  show(Canvas_NoLives_Menu, false);
  // An options menu opened over the video froze the game; hidden now, it
  // must not leave the serve or the game-over sequence waiting for ever.
  if (optionsMenuOpen()) closeOptionsMenuForGameOver();
  NoLives_Menu_IsOpen_Bool = false;
  continueOrLose(kContinueServe);
}

}  // namespace breaker
