// The effects of the falling power-ups the paddle catches: extra life, ball
// speed up and down, multi-ball and the lightning ball. Paddle size and guns
// run on the paddle itself.
#include "breaker/breaker_ball.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

namespace {

constexpr double kLightningSeconds = 7;

// Collected afresh on each call. The pointers are meant for immediate use: the lightning routine
// asks again after its wait, since balls may have come or gone.
std::vector<Breaker_Ball*> ballsOf(const eng::Ref<eng::Object>& group) {
  std::vector<Breaker_Ball*> out;
  for (eng::Object* o : eng::liveChildren(group))
    if (auto* b = o->getComponent<Breaker_Ball>()) out.push_back(b);
  return out;
}

void setLightning(Breaker_Ball& ball, bool on) {
  if (ball.LightningEffect) ball.LightningEffect->setActive(on);
}

}  // namespace

void Breaker_GameController::Buff_Lives_Add() {
  play.Breaker_LivesCount += 1;
  // The display leaves out the life being played: going from 3 lives to 4 shows 3.
  setText(scene.Breaker_livesHud, std::to_string(play.Breaker_LivesCount - 1));
}

void Breaker_GameController::Buff_BallSpeed_Up() {
  // Pickups add up, so two of them at the default delta of 0.5 give 1.0. Buff_BallSpeed_Down
  // clears the whole sum, not one step.
  play.BallSpeed_GlobalAdd += tuning.BallSpeed_GlobalAdd_Delta;
  for (Breaker_Ball* b : ballsOf(scene.BallsGr)) b->BallSpeed_Private_Up();
}

void Breaker_GameController::Buff_BallSpeed_Down() {
  play.BallSpeed_GlobalAdd = 0;
  for (Breaker_Ball* b : ballsOf(scene.BallsGr)) b->BallSpeed_Private_Down();
}

// One ball becomes three, two become six and three also become six. With none, or with four or
// more, the pickup does nothing.
void Breaker_GameController::Buff_MultiBall() {
  const std::vector<eng::Object*> balls = eng::liveChildren(scene.BallsGr);
  const size_t n = balls.size();
  if (n < 1 || n > 3) return;
  // The new balls join BallsGr during the loop, so it runs over this list of the balls that were
  // there before.
  play.BallsListTemp.assign(balls.begin(), balls.end());
  const int companions = n == 3 ? 1 : 2;
  for (const eng::Ref<eng::Object>& b : play.BallsListTemp)
    for (int i = 0; i < companions; ++i)
      if (b) Instatiate_Balls_In_MultiBall(*b);
  play.BallsListTemp.clear();
}

// The vertical part is never drawn below zero, so a copy does not set off downwards.
void Breaker_GameController::Instatiate_Balls_In_MultiBall(eng::Object& t) {
  eng::Random& random = engine().random();
  const float dx = random.range(-1.0f, 1.0f);
  const float dy = random.range(0.0f, 1.0f);
  eng::Object* ball = screen().instantiate(kBallTemplate, t.position(), 0, scene.BallsGr.get());
  if (!ball) return;
  auto* b = ball->getComponent<Breaker_Ball>();
  // The lightning routine lit only the balls present when it began, so one born during the effect
  // is lit here.
  if (b && flow.IsLightningBall_Bool) setLightning(*b, true);
  scene.initialBallRb = ball;
  if (b) b->setVelocity(scaledTo({dx, dy}, tuning.BallSpeed_Start));
}

void Breaker_GameController::Buff_LightningBall() {
  // Stopping the earlier wait restarts the full time: a second pickup 5 s into the first ends the
  // effect at 12 s. Otherwise the first routine would switch it off at 7 s.
  stopRoutine(IsLightning_Coroutine);
  IsLightning_Coroutine = startRoutine(Buff_LightningBall_Coroutine());
}

void Breaker_GameController::SetBricksTrigger(bool trigger) {
  for (eng::Object* o : eng::liveChildren(scene.BricksGr))
    if (auto* c = o->getComponent<eng::BoxCollider>()) c->isTrigger = trigger;
}

eng::Routine Breaker_GameController::Buff_LightningBall_Coroutine() {
  flow.IsLightningBall_Bool = true;
  for (Breaker_Ball* b : ballsOf(scene.BallsGr)) setLightning(*b, true);
  // As triggers, bricks no longer bounce the ball, and their hits arrive through onTriggerEnter
  // instead of onCollisionEnter.
  SetBricksTrigger(true);
  co_await eng::seconds(kLightningSeconds);
  flow.IsLightningBall_Bool = false;
  for (Breaker_Ball* b : ballsOf(scene.BallsGr)) setLightning(*b, false);
  SetBricksTrigger(false);
}

}  // namespace breaker
