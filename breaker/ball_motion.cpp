/*
 * Works out the ball's speed and direction as plain numbers and leaves applying them to the
 * caller. Speed is a sum of a start part, a global part and a part that grows with contacts. For
 * direction, a nudge is added to the unscaled velocity and scaledTo then restores the wanted
 * speed, so shaping changes the angle and not the pace.
 */
#include "breaker/ball_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace breaker {

void BallSpeed::ChangeBallSpeedSum() {
  // Contacts keep adding to their part while the sum rests at the cap; of these methods only
  // speedDown lowers it. From 8, 25 brick contacts at 0.04 give 9.
  if (BallSpeed_Sum >= kBallSpeedCap) return;
  BallSpeed_Sum = std::min(
      BallSpeed_Start_Private + BallSpeed_GlabalAdd_Private + BallSpeed_Add_Private, kBallSpeedCap);
}

void BallSpeed::brickContact() {
  BallSpeed_Add_Private += BallSpeed_Add_Delta_Private;
  ChangeBallSpeedSum();
}

void BallSpeed::obstacleContact() {
  BallSpeed_Add_Private += BallSpedd_Add_Delta_Obstacle_Private;
  ChangeBallSpeedSum();
}

void BallSpeed::speedUp(float globalAdd) {
  BallSpeed_GlabalAdd_Private = globalAdd;
  if (BallSpeed_Sum < kBallSpeedCap)
    BallSpeed_Sum =
        std::min(BallSpeed_GlabalAdd_Private + BallSpeed_Start_Private + BallSpeed_Add_Private,
                 kBallSpeedCap);
}

void BallSpeed::speedDown(float globalAdd) {
  // Forgets the speed gained from contacts: with a start of 8 and no global part, a ball at 20
  // drops straight to 8.
  BallSpeed_Add_Private = 0;
  BallSpeed_GlabalAdd_Private = globalAdd;
  BallSpeed_Sum = BallSpeed_GlabalAdd_Private + BallSpeed_Start_Private;
}

eng::Vec2 scaledTo(eng::Vec2 v, float speed) {
  const float len = v.length();
  if (len <= 0 || !std::isfinite(len)) return v;
  return v * (speed / len);
}

eng::Vec2 paddleBounceDirection(float contactX, float paddleX, float startSpeed) {
  float h = std::fabs((paddleX - contactX) * startSpeed);
  // startSpeed is in both parts, so after scaling the offset alone sets the angle: 0.5 right of
  // centre at 8 gives (4, 8), about 27 degrees off vertical.
  if (contactX < paddleX) h = -h;
  return {h, startSpeed};
}

// Mostly a small push, now and then a large one.
float addRandomVelocity03(eng::Random& random, Shaping& s) {
  s.drewChance = true;
  s.Chance = random.range(1, 15);
  s.VelocityValue_Rand = s.Chance > 10 ? random.range(0.4f, 1.2f) : random.range(0.0f, 0.4f);
  return s.VelocityValue_Rand;
}

// A firm push to either side with equal odds.
float addRandomVelocity04(eng::Random& random, Shaping& s) {
  s.drewChance = true;
  s.Chance = random.range(0, 2);
  s.VelocityValue_Rand = s.Chance == 1 ? random.range(0.7f, 2.4f) : random.range(-2.4f, -0.7f);
  return s.VelocityValue_Rand;
}

// Near the walls a sideways wobble; in the middle now and then a drop in the
// vertical part, else a sideways wobble.
eng::Vec2 addRandomVelocity01(eng::Vec2 v, float ballX, eng::Random& random, Shaping& s) {
  float r = 0;
  eng::Vec2 nv = v;
  if (ballX < 1 || ballX > 8) {
    r = random.range(-0.5f, 0.5f);
    nv = {v.x + r, v.y};
  } else {
    s.drewChance = true;
    s.Chance = random.range(0, 4);
    // One draw in four. The push is never upwards, so it flattens a rising path and steepens a
    // falling one.
    if (s.Chance == 3) {
      r = random.range(-0.5f, 0.0f);
      nv = {v.x, v.y + r};
    } else {
      r = random.range(-0.3f, 0.3f);
      nv = {v.x + r, v.y};
    }
  }
  s.VelocityValue_Rand = r;
  return nv;
}

Shaping shapeDirection(eng::Vec2 v, float ballX, float speed, eng::Random& random, float dotMiddle,
                       float dotSide) {
  Shaping s;
  const float len = v.length();
  // The cosine of the angle to the horizontal: 0.98 is about 11 degrees off flat, 0.05 about 3
  // degrees off vertical. A ball at rest gets 0 and counts as vertical.
  const float d = len > 0 ? v.x / len : 0;  // the ball's x axis is the world's
  const float ad = std::fabs(d);
  eng::Vec2 nv = v;
  float r = 0;
  if (ad > dotMiddle && ad < dotSide) {
    s.shapingCase = 'A';
    nv = addRandomVelocity01(v, ballX, random, s);
    r = s.VelocityValue_Rand;
  } else if (ad >= dotSide) {
    s.shapingCase = 'B';
    r = random.range(0.0f, 0.3f);
    // Adds to the lean the path already has, and a level path goes down: (8, 0) gets a vertical
    // part of -0.2 to -0.5.
    nv = v.y > 0.001f ? eng::Vec2{v.x, v.y + 0.2f + r} : eng::Vec2{v.x, v.y - 0.2f - r};
  } else if (d > 0) {
    s.shapingCase = 'C';
    r = addRandomVelocity03(random, s);
    nv = {v.x + 0.8f + r, v.y};
  } else if (d < 0) {
    s.shapingCase = 'D';
    r = addRandomVelocity03(random, s);
    nv = {v.x - 0.8f - r, v.y};
  } else if (ballX > 7.5f) {
    // An exactly vertical path has no lean to strengthen, so the ball's position picks the side,
    // away from the nearer edge.
    s.shapingCase = 'E';
    r = addRandomVelocity03(random, s);
    nv = {v.x - 0.8f - r, v.y};
  } else if (ballX < 1.5f) {
    s.shapingCase = 'F';
    r = addRandomVelocity03(random, s);
    nv = {v.x + 0.8f + r, v.y};
  } else {
    s.shapingCase = 'G';
    r = addRandomVelocity04(random, s);
    nv = {v.x + r, v.y};
  }
  s.VelocityValue_Rand = r;
  s.velocity = scaledTo(nv, speed);
  return s;
}

}  // namespace breaker
