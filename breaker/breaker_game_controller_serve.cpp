// The serve: the paddle back to its start, a ball on it, the arrow shown, and
// the launch when the arrow has been released.
#include "breaker/breaker_arrow.h"
#include "breaker/breaker_ball.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "breaker/breaker_tags.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

namespace {

// Together these waits make 2.15 seconds, to which the glide adds its frames.
constexpr double kServeDelay = 0.5;
constexpr double kServeSettle = 0.25;
constexpr double kServeBall = 1.4;
// The waiting ball sits this far above the paddle's centre.
constexpr float kBallOnPaddle = 0.46f;
constexpr float kBallZ = -1;

}  // namespace

// Polls for the released arrow. GameState_BallInGame sets the one flag and clears the other, so
// each release launches once.
void Breaker_GameController::update() {
  auto* arrow = breaker_Arrow.get();
  if (!IsBallInGame_Bool && arrow && arrow->ArrowDirectionAssigned_Bool) GameState_BallInGame();
}

// Placed from the start position, not from the paddle, so it must run after the glide has ended
// there. The reference is kept for GameState_BallInGame, which gives the ball its speed.
void Breaker_GameController::InstatiateBall() {
  eng::Object* ball = screen().instantiate(
      kBallTemplate, {Paddle_StartPosition.x, Paddle_StartPosition.y + kBallOnPaddle, kBallZ}, 0,
      BallsGr.get());
  initialBallRb = ball;
}

// The paddle jumps to its start and is drawn narrow, then goes through the same routine as a
// glide. That glide covers no distance, so deltaT only sets how many frames it spends.
void Breaker_GameController::GameState_BallOnPaddle_PaddleAppearAtStartPos(float deltaT) {
  if (PaddleGr) PaddleGr->setPosition(Paddle_StartPosition);
  if (auto* p = breaker_Paddle.get()) p->SetPaddleSpriteSizeForAppear_InPaddle();
  Stop_GameState_BallOnPaddle_Coroutine();
  GameState_BallOnPaddle_Coroutine =
      startRoutine(GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(deltaT));
}

void Breaker_GameController::GameState_BallOnPaddle_PaddleMoveToStartPos(float deltaT) {
  Stop_GameState_BallOnPaddle_Coroutine();
  GameState_BallOnPaddle_Coroutine =
      startRoutine(GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(deltaT));
}

// Both kinds of serve share this one handle and stop it before starting, since two serves running
// at once would each put a ball on the paddle.
void Breaker_GameController::Stop_GameState_BallOnPaddle_Coroutine() {
  stopRoutine(GameState_BallOnPaddle_Coroutine);
}

eng::Routine Breaker_GameController::GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(
    float deltaT) {
  co_await eng::seconds(kServeDelay);
  // Read after the delay, so the glide starts from where the paddle is now. A deltaT of 0.01 takes
  // about 100 frames, one of 0.05 about 20.
  const eng::Vec3 p0 = PaddleGr ? PaddleGr->position() : Paddle_StartPosition;
  // The glide steps once per frame, not per second.
  for (float t = 0; t <= 1; t += deltaT) {
    if (PaddleGr) PaddleGr->setPosition(p0 + (Paddle_StartPosition - p0) * t);
    co_await eng::nextFrame();
    // A step of zero or less would never bring t past 1, so the loop ends after one frame and the
    // line below puts the paddle in place.
    if (deltaT <= 0) break;
  }
  // Summed float steps may stop just short of 1; this sets the exact position.
  if (PaddleGr) PaddleGr->setPosition(Paddle_StartPosition);
  co_await eng::nextFrame();
  co_await eng::seconds(kServeSettle);
  // The HUD leaves out the life now in play: with three lives it shows 2.
  setText(Breaker_livesHud, std::to_string(Breaker_LivesCount - 1));
  if (auto* p = breaker_Paddle.get()) {
    p->ShowPaddleSprite();
    p->AnimatePaddleWidthToDefault_InPaddle();
  }
  co_await eng::seconds(kServeBall);
  // The game may have ended during the waits, and then no ball or arrow may appear.
  if (!BreakerInGame_Bool) co_return;
  InstatiateBall();
  if (aimHint) aimHint->setActive(!launchedOnce_);
  if (ArrowGr) ArrowGr->setActive(true);
  if (auto* a = breaker_Arrow.get()) a->ArrowDirectionAtStart();
}

void Breaker_GameController::GameState_BallInGame() {
  IsBallInGame_Bool = true;
  launchedOnce_ = true;
  auto* arrow = breaker_Arrow.get();
  // Cleared here, or the next serve would launch without waiting for the player's aim.
  if (arrow) arrow->ArrowDirectionAssigned_Bool = false;
  if (initialBallRb)
    if (auto* ball = initialBallRb->getComponent<Breaker_Ball>()) {
      // Without an arrow the ball goes straight up. The direction is scaled to BallSpeed_Start, so
      // aiming never changes the speed.
      const eng::Vec2 dir = arrow ? arrow->launchDirection() : eng::Vec2{0, 1};
      ball->setVelocity(scaledTo(dir, BallSpeed_Start));
    }
  if (ArrowGr) ArrowGr->setActive(false);
}

}  // namespace breaker
