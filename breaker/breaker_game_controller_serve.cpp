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

// Three waits of one serve, in seconds: before the glide, after it, and between the paddle's
// reappearance and the ball. They add 2.15 s to the frames the glide takes.
constexpr double kServeDelay = 0.5;
constexpr double kServeSettle = 0.25;
constexpr double kServeBall = 1.4;
// The waiting ball sits this far above the paddle's centre.
constexpr float kBallOnPaddle = 0.46f;
constexpr float kBallZ = -1;

}  // namespace

// Polls the arrow's flag while no ball is in play. GameState_BallInGame raises IsBallInGame_Bool
// and clears the arrow's flag, so one release launches once.
void Breaker_GameController::update() {
  if (!flow.IsBallInGame_Bool && breaker_Arrow->ArrowDirectionAssigned_Bool) GameState_BallInGame();
}

void Breaker_GameController::InstatiateBall() {
  eng::Object* ball = screen().instantiate(
      kBallTemplate,
      {field.Paddle_StartPosition.x, field.Paddle_StartPosition.y + kBallOnPaddle, kBallZ}, 0,
      scene.BallsGr.get());
  scene.initialBallRb = ball;
}

void Breaker_GameController::GameState_BallOnPaddle_PaddleAppearAtStartPos(float deltaT) {
  scene.PaddleGr->setPosition(field.Paddle_StartPosition);
  breaker_Paddle->SetPaddleSpriteSizeForAppear_InPaddle();
  // A serve still waiting is stopped first, since two running side by side would each create a
  // ball.
  Stop_GameState_BallOnPaddle_Coroutine();
  GameState_BallOnPaddle_Coroutine =
      startRoutine(GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(deltaT));
}

void Breaker_GameController::GameState_BallOnPaddle_PaddleMoveToStartPos(float deltaT) {
  Stop_GameState_BallOnPaddle_Coroutine();
  GameState_BallOnPaddle_Coroutine =
      startRoutine(GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(deltaT));
}

void Breaker_GameController::Stop_GameState_BallOnPaddle_Coroutine() {
  stopRoutine(GameState_BallOnPaddle_Coroutine);
}

eng::Routine Breaker_GameController::GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(
    float deltaT) {
  co_await eng::seconds(kServeDelay);
  // Read after the delay, so the glide begins where the paddle is by then. If it was just put at
  // its start, the steps leave it there.
  const eng::Vec3 p0 = scene.PaddleGr ? scene.PaddleGr->position() : field.Paddle_StartPosition;
  // The glide steps once per frame, not per second.
  for (float t = 0; t <= 1; t += deltaT) {
    if (scene.PaddleGr) scene.PaddleGr->setPosition(p0 + (field.Paddle_StartPosition - p0) * t);
    co_await eng::nextFrame();
    // With a step of zero t would never pass 1, so one pass is enough and the line below the loop
    // places the paddle. A deltaT of 0.25 gives five passes, t = 0 to 1.
    if (deltaT <= 0) break;
  }
  if (scene.PaddleGr) scene.PaddleGr->setPosition(field.Paddle_StartPosition);
  co_await eng::nextFrame();
  co_await eng::seconds(kServeSettle);
  // One life is left out of the display: a count of 3 shows as 2.
  setText(scene.Breaker_livesHud, std::to_string(play.Breaker_LivesCount - 1));
  if (auto* p = breaker_Paddle.get()) {
    p->ShowPaddleSprite();
    p->AnimatePaddleWidthToDefault_InPaddle();
  }
  co_await eng::seconds(kServeBall);
  // The game may have ended during the waits; then neither ball nor arrow appears.
  if (!flow.BreakerInGame_Bool) co_return;
  InstatiateBall();
  // The hint shows until the first launch sets launchedOnce_.
  if (scene.aimHint) scene.aimHint->setActive(!launchedOnce_);
  if (scene.ArrowGr) scene.ArrowGr->setActive(true);
  if (auto* a = breaker_Arrow.get()) a->ArrowDirectionAtStart();
}

void Breaker_GameController::GameState_BallInGame() {
  flow.IsBallInGame_Bool = true;
  launchedOnce_ = true;
  // Left set, it would make update() launch again as soon as play stops, before the next serve is
  // aimed.
  breaker_Arrow->ArrowDirectionAssigned_Bool = false;
  if (scene.initialBallRb)  // the last created ball may be gone already
    if (auto* ball = scene.initialBallRb->getComponent<Breaker_Ball>())
      ball->setVelocity(scaledTo(breaker_Arrow->launchDirection(), tuning.BallSpeed_Start));
  scene.ArrowGr->setActive(false);
}

}  // namespace breaker
