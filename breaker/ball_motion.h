#pragma once
// The ball's rules that need no physics world: its speed state and recompute,
// the paddle bounce by contact point and the direction shaping after a wall,
// brick or obstacle contact. Draws come from the engine's random source.

#include <cstdint>

#include "engine/math.h"

namespace eng {
class Random;
}

namespace breaker {

inline constexpr float kBallSpeedCap = 20;

struct BallSpeed {
  float BallSpeed_Start_Private = 8;
  float BallSpeed_GlabalAdd_Private = 0;
  float BallSpeed_Add_Private = 0;
  float BallSpeed_Add_Delta_Private = 0.04f;
  float BallSpedd_Add_Delta_Obstacle_Private = 0.02f;
  float BallSpeed_Sum = 8;

  // Below the cap: start + global + contacts, at most the cap; at the cap it stays.
  void ChangeBallSpeedSum();
  void brickContact();
  void obstacleContact();
  // The speed power-ups, given the controller's global part.
  void speedUp(float globalAdd);
  void speedDown(float globalAdd);
};

// Unit vector of v times speed; v itself when it has no length.
eng::Vec2 scaledTo(eng::Vec2 v, float speed);

// The direction leaving the paddle (before scaling): upwards, leaning to the
// side that was hit in proportion to the distance from the centre.
eng::Vec2 paddleBounceDirection(float contactX, float paddleX, float startSpeed);

// What the direction shaping drew and which case applied (for tests and dumps).
struct Shaping {
  char shapingCase = 'A';
  // Chance holds a new draw only when drewChance; else the ball keeps its last one.
  bool drewChance = false;
  int32_t Chance = 0;
  float VelocityValue_Rand = 0;
  eng::Vec2 velocity{};  // already scaled to the ball's speed
};

// The three nudges. AddRandomVelocity_01 gives case A's new velocity (before
// scaling) and records its draws; _03 and _04 draw the push r of cases C to G.
eng::Vec2 addRandomVelocity01(eng::Vec2 v, float ballX, eng::Random& random, Shaping& s);
float addRandomVelocity03(eng::Random& random, Shaping& s);
float addRandomVelocity04(eng::Random& random, Shaping& s);

inline constexpr float kDotMiddle = 0.05f;  // dotProdactValue_middle
inline constexpr float kDotSide = 0.98f;    // dotProdactValue_side

// Reshapes velocity v of a ball at world x, moving at speed, after a wall,
// brick or obstacle contact. d is the ball's x axis against v's direction.
Shaping shapeDirection(eng::Vec2 v, float ballX, float speed, eng::Random& random,
                       float dotMiddle = kDotMiddle, float dotSide = kDotSide);

}  // namespace breaker
