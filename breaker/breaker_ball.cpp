/*
 * Joins the ball's physics body to the speed and direction rules of ball_motion.h. A contact first
 * updates the speed state, then picks a new direction and scales it to BallSpeed_Sum;
 * setVelocity() passes the result to the body and remembers its length in heldSpeed_. Between
 * contacts update() brings the body back to that length. Trigger contacts are handled apart:
 * bricks only feed the speed state, and the death wall ends the ball.
 */
#include "breaker/breaker_ball.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/screen.h"
#include "gamekit/hud.h"
#include "sound/sound_controller.h"

namespace breaker {

void Breaker_Ball::awake() {
  breaker_GameController = screen().requireComponent<Breaker_GameController>();
  soundController = screen().requireComponent<sound::SoundController>();
  // The first object found with the paddle tag is kept. With none, Paddle stays empty and
  // paddleBounce() measures from the ball's own x.
  eng::Object* paddle = nullptr;
  screen().forEachObject([&](eng::Object& o) {
    if (!paddle && o.tag == kTagPaddle) paddle = &o;
  });
  Paddle = paddle;
  if (!LightningEffect) LightningEffect = object().findChild("LightningEffect");
  ballRb = object().getComponent<eng::RigidBody>();
  // The speeds are copied once, so a later change to the controller's tuning does not reach a ball
  // already made. The sum begins at the start speed alone, without the global part.
  const Breaker_GameController& c = *breaker_GameController;
  speed.BallSpeed_Start_Private = c.tuning.BallSpeed_Start;
  speed.BallSpeed_GlabalAdd_Private = c.play.BallSpeed_GlobalAdd;
  speed.BallSpeed_Add_Delta_Private = c.tuning.BallSpedd_Add_Delta;
  speed.BallSpedd_Add_Delta_Obstacle_Private = c.tuning.BallSpedd_Add_Delta_Obstacle;
  speed.BallSpeed_Add_Private = 0;
  speed.BallSpeed_Sum = speed.BallSpeed_Start_Private;
}

eng::Vec2 Breaker_Ball::velocity() const {
  return ballRb ? ballRb->velocity() : eng::Vec2{};
}

// Velocity changes meant to last must go through here: update() would scale a length set directly
// on the body back to heldSpeed_. A zero vector turns that correction off.
void Breaker_Ball::setVelocity(eng::Vec2 v) {
  heldSpeed_ = v.length();
  if (ballRb) ballRb->setVelocity(v);
}

void Breaker_Ball::update() {
  const eng::Vec2 v = velocity();
  const float len = v.length();
  // The tolerance is a thousandth of the held speed: at 8, a length of 8.005 is left alone and
  // 8.01 is scaled back. A stopped ball has no direction to scale, so it is skipped.
  if (heldSpeed_ > 0 && len > 0 && std::fabs(len - heldSpeed_) > 1e-3f * heldSpeed_)
    if (ballRb) ballRb->setVelocity(scaledTo(v, heldSpeed_));
}

void Breaker_Ball::onCollisionEnter(const eng::Collision& c) {
  const std::string& tag = c.object().tag;
  const eng::Vec2 point = c.pointCount > 0 ? c.points[0] : object().position().xy();
  if (tag == kTagWall)
    gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Wall_Coll);
  // The speed state changes before the direction is shaped below, so a gain from this contact
  // already counts in the new velocity.
  if (tag == kTagBrick) speed.brickContact();
  if (tag == kTagObstacle) {
    speed.obstacleContact();
    gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Brick_Coll);
  }
  if (tag == kTagPaddle) paddleBounce(point);
  // The paddle is left out because paddleBounce() has already set the direction.
  if (tag == kTagWall || tag == kTagBrick || tag == kTagObstacle) shapeDirection();
}

void Breaker_Ball::paddleBounce(eng::Vec2 point) {
  const float px = Paddle ? Paddle->position().x : object().position().x;
  gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Paddle_Coll);
  setVelocity(scaledTo(paddleBounceDirection(point.x, px, speed.BallSpeed_Start_Private),
                       speed.BallSpeed_Sum));
  breaker_GameController->play.Breaker_ScoreAdd = 0;
}

void Breaker_Ball::shapeDirection() {
  const Shaping s =
      breaker::shapeDirection(velocity(), object().position().x, speed.BallSpeed_Sum,
                              engine().random(), dotProdactValue_middle, dotProdactValue_side);
  if (s.drewChance) Chance = s.Chance;
  VelocityValue_Rand = s.VelocityValue_Rand;
  lastShapingCase = s.shapingCase;
  setVelocity(s.velocity);
}

void Breaker_Ball::AddRandomVelocity_01() {
  Shaping s;
  const eng::Vec2 v = addRandomVelocity01(velocity(), object().position().x, engine().random(), s);
  if (s.drewChance) Chance = s.Chance;
  VelocityValue_Rand = s.VelocityValue_Rand;
  setVelocity(scaledTo(v, speed.BallSpeed_Sum));
}

// The push that addRandomVelocity03() returns is dropped here: only the recorded draws change, not
// the ball's velocity. AddRandomVelocity_04() works the same way.
void Breaker_Ball::AddRandomVelocity_03() {
  Shaping s;
  addRandomVelocity03(engine().random(), s);
  if (s.drewChance) Chance = s.Chance;
  VelocityValue_Rand = s.VelocityValue_Rand;
}

void Breaker_Ball::AddRandomVelocity_04() {
  Shaping s;
  addRandomVelocity04(engine().random(), s);
  if (s.drewChance) Chance = s.Chance;
  VelocityValue_Rand = s.VelocityValue_Rand;
}

void Breaker_Ball::onTriggerEnter(eng::Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == kTagBrick) {
    // No new direction is set for a brick met as a trigger, so the body keeps its velocity; a
    // changed sum takes effect the next time a velocity is scaled to it.
    speed.brickContact();
    return;
  }
  if (tag == kTagDeathWall) {
    // A second touch before the removal must not cost a second life.
    if (object().destroyed()) return;
    Breaker_GameController& c = *breaker_GameController;
    // Once every brick is destroyed, the death wall neither runs the game-over check nor removes
    // the ball.
    if (c.play.Breaker_BricksCount == c.play.Breaker_BricksDestroyedCount) return;
    c.CheckGameOver();
    screen().destroy(&object());
  }
}

// Only the length changes, not the direction. scaledTo() returns a zero velocity unchanged, so a
// ball at rest stays at rest.
void Breaker_Ball::BallSpeed_Private_Up() {
  speed.speedUp(breaker_GameController->play.BallSpeed_GlobalAdd);
  setVelocity(scaledTo(velocity(), speed.BallSpeed_Sum));
}

void Breaker_Ball::BallSpeed_Private_Down() {
  speed.speedDown(breaker_GameController->play.BallSpeed_GlobalAdd);
  setVelocity(scaledTo(velocity(), speed.BallSpeed_Sum));
}

void Breaker_Ball::dumpFields(nlohmann::json& out) const {
  out["BallSpeed_Sum"] = speed.BallSpeed_Sum;
  out["BallSpeed_Add_Private"] = speed.BallSpeed_Add_Private;
  const eng::Vec2 v = velocity();
  out["velocity"] = {v.x, v.y};
  out["lightning"] = LightningEffect && LightningEffect->activeSelf();
}

}  // namespace breaker
