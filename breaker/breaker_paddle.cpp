/*
 * Keeps the paddle's picture, collider and guns at one width, fires the guns, and turns each
 * caught power-up into its effect. Width changes run as routines that step through setWidth(), and
 * every new width starts from what the sprite shows at that moment. Power-ups that concern the
 * paddle start routines here, while the others are passed to the game controller. Whoever stops a
 * routine early must also undo what its last lines would have undone.
 */
#include "breaker/breaker_paddle.h"

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "sound/sound_controller.h"

namespace breaker {

void Breaker_Paddle::awake() {
  breaker_GameController = screen().requireComponent<Breaker_GameController>();
  soundController = screen().requireComponent<sound::SoundController>();
  paddle_SpriteRenderer = object().getComponent<eng::SpriteRenderer>();
  paddle_BoxCollider = object().getComponent<eng::BoxCollider>();
  placeGuns(width());
}

// The sprite's size is the one record of the current width; paddleDefaultWidth stands in when
// there is no sprite.
float Breaker_Paddle::width() const {
  return paddle_SpriteRenderer ? paddle_SpriteRenderer->size.x : paddleDefaultWidth;
}

// Each gun sits kGunInset inside its edge: at width 2 they are at x = -0.75 and 0.75.
void Breaker_Paddle::placeGuns(float w) {
  if (GunLeft) GunLeft->localPosition.x = -0.5f * w + kGunInset;
  if (GunRight) GunRight->localPosition.x = 0.5f * w - kGunInset;
}

void Breaker_Paddle::setWidth(float w) {
  if (paddle_SpriteRenderer) paddle_SpriteRenderer->size.x = w;
  if (paddle_BoxCollider) paddle_BoxCollider->size.x = w;
  placeGuns(w);
}

// Waits, then blends linearly to the target, one step per frame, so its length depends on the
// frame rate.
eng::Routine Breaker_Paddle::Buff_AnimatePaddleWidth_Coroutine(float width, float seconds) {
  co_await eng::seconds(seconds);
  // Taken after the wait, because another routine may have changed the width meanwhile. From 2 to
  // 3, the step at t = 0.5 gives 2.5.
  const float w0 = this->width();
  for (float t = 0; t <= 1; t += kWidthStep) {
    setWidth(w0 + (width - w0) * t);
    co_await eng::nextFrame();
  }
  co_await eng::nextFrame();
  // Repeated sums of 0.05 in float need not land on exactly 1, so the target is set outright at
  // the end.
  setWidth(width);
}

void Breaker_Paddle::Buff_StartWidthAnimation(float newWidth) {
  // Both routines of an earlier size power-up go, or its pending return to the default would cut
  // the new one short.
  StopPaddleWidth_InPaddle();
  PaddleWidth_Coroutine_01 = startRoutine(Buff_AnimatePaddleWidth_Coroutine(newWidth, 0.001f));
  // Started now but sleeping for kSizeBuffSeconds, so the ten seconds count from the catch and
  // include the first animation.
  PaddleWidth_Coroutine_02 = startRoutine(
      Buff_AnimatePaddleWidth_Coroutine(paddleDefaultWidth, static_cast<float>(kSizeBuffSeconds)));
}

void Breaker_Paddle::AnimatePaddleWidthToDefault_InPaddle() {
  // Kept apart from the two size routines so a size power-up and a serve's
  // grow-back never share a handle; stopping the width stops it too.
  stopRoutine(AnimateNoDelay_);
  AnimateNoDelay_ = startRoutine(Buff_AnimatePaddleWidth_Coroutine(paddleDefaultWidth, 0));
}

void Breaker_Paddle::StopPaddleWidth_InPaddle() {
  stopRoutine(PaddleWidth_Coroutine_01);
  stopRoutine(PaddleWidth_Coroutine_02);
  stopRoutine(AnimateNoDelay_);
}

// Touches the drawn width only. Collider and guns follow at the first setWidth() of the grow-back,
// which starts from this small width because width() reads the sprite.
void Breaker_Paddle::SetPaddleSpriteSizeForAppear_InPaddle() {
  if (paddle_SpriteRenderer) paddle_SpriteRenderer->size.x = paddleAppearWidth;
}

eng::Routine Breaker_Paddle::Buff_PaddleShoot_Coroutine() {
  breaker_GameController->flow.IsPaddleShoot_Bool = true;
  float t = 0;
  if (GunLeft) GunLeft->setActive(true);
  if (GunRight) GunRight->setActive(true);
  auto fire = [this](const eng::Ref<eng::Object>& gun) {
    // Looked up for every shot, since the routine lives across many frames; without a controller
    // or gun the shot is skipped.
    auto* c = breaker_GameController.get();
    if (!gun || !c) return;
    screen().instantiate(Bullet, gun->position(), 0, c->scene.BulletsGr.get());
  };
  // The counter is not in seconds: it runs 0, 0.6 and so on to 4.8, which makes nine volleys, each
  // followed by a 0.4 s gap.
  while (t <= kGunCounterLimit) {
    gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Gun);
    fire(GunLeft);
    // The right gun fires one frame after the left.
    co_await eng::nextFrame();
    fire(GunRight);
    t += kGunCounterStep;
    co_await eng::seconds(kGunVolleyGap);
  }
  if (GunLeft) GunLeft->setActive(false);
  if (GunRight) GunRight->setActive(false);
  if (auto* c = breaker_GameController.get()) c->flow.IsPaddleShoot_Bool = false;
}

void Breaker_Paddle::Buff_PaddleShoot() {
  // A second gun power-up starts the count again from zero; the volleys left over are not added.
  stopRoutine(PaddleShoot_Coroutine_01);
  PaddleShoot_Coroutine_01 = startRoutine(Buff_PaddleShoot_Coroutine());
}

void Breaker_Paddle::StopPaddleShoot_InPaddle() {
  stopRoutine(PaddleShoot_Coroutine_01);
  // A stopped routine does not reach its own closing lines, so guns and flag are reset here.
  if (GunLeft) GunLeft->setActive(false);
  if (GunRight) GunRight->setActive(false);
  breaker_GameController->flow.IsPaddleShoot_Bool = false;
}

// Hides the picture only: the collider stays, and width() still reads the sprite's size.
void Breaker_Paddle::HidePaddleSprite() {
  if (paddle_SpriteRenderer) paddle_SpriteRenderer->setEnabled(false);
}

void Breaker_Paddle::ShowPaddleSprite() {
  if (paddle_SpriteRenderer) paddle_SpriteRenderer->setEnabled(true);
}

void Breaker_Paddle::InstatiatePaddleDestroyParticles() {
  gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Paddle_Destroy);
  screen().instantiate(gamekit::kBombBurstTemplate, object().position(), 0, nullptr);
}

void Breaker_Paddle::onTriggerEnter(eng::Collider& other) {
  eng::Object& o = other.object();
  Breaker_GameController& c = *breaker_GameController;
  const std::string& tag = o.tag;
  using S = sound::SoundController;
  if (tag == kTagBuffPaddleSmall) {
    Buff_StartWidthAnimation(paddleSmallWidth);
    gamekit::playSound(soundController, &S::Play_Breaker_DeBuff);
  } else if (tag == kTagBuffPaddleLarge) {
    Buff_StartWidthAnimation(paddleLargeWidth);
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else if (tag == kTagBuffSpeedUp) {
    c.Buff_BallSpeed_Up();
    gamekit::playSound(soundController, &S::Play_Breaker_DeBuff);
  } else if (tag == kTagBuffSpeedDown) {
    c.Buff_BallSpeed_Down();
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else if (tag == kTagBuffLives) {
    c.Buff_Lives_Add();
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else if (tag == kTagBuffMultiBall) {
    c.Buff_MultiBall();
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else if (tag == kTagBuffLightningBall) {
    c.Buff_LightningBall();
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else if (tag == kTagBuffPaddleShoot) {
    Buff_PaddleShoot();
    gamekit::playSound(soundController, &S::Play_Breaker_Buff);
  } else {
    // Whatever carries another tag is left alone; only a caught power-up gets as far as the
    // destroy below.
    return;
  }
  // Comes last because tag refers to a string inside this object.
  screen().destroy(&o);
}

void Breaker_Paddle::dumpFields(nlohmann::json& out) const {
  out["width"] = width();
  out["paddleDefaultWidth"] = paddleDefaultWidth;
  out["spriteShown"] = paddle_SpriteRenderer && paddle_SpriteRenderer->enabled();
  // The left gun speaks for both, as they are switched together.
  out["gunsActive"] = GunLeft && GunLeft->activeSelf();
}

}  // namespace breaker
