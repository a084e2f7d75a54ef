// The ball's rules: speed steps and the cap, the paddle bounce by contact
// point, and the direction shaping after wall, brick and obstacle contacts.

#include <gtest/gtest.h>

#include <cmath>

#include "breaker/ball_motion.h"
#include "engine/random.h"

namespace breaker {
namespace {

float degrees(eng::Vec2 v) {
  return std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
}

TEST(BreakerBall, PaddleBounceFollowsTheContactPoint) {
  // Centre: straight up; one unit left of centre: 45 degrees to the left.
  EXPECT_FLOAT_EQ(degrees(paddleBounceDirection(4.5f, 4.5f, 8)), 90);
  EXPECT_NEAR(degrees(paddleBounceDirection(3.5f, 4.5f, 8)), 135, 1e-4);
  EXPECT_NEAR(degrees(paddleBounceDirection(5.5f, 4.5f, 8)), 45, 1e-4);
  EXPECT_NEAR(degrees(paddleBounceDirection(4.0f, 4.5f, 10)), 180 - 63.4349f, 1e-3);
  // The speed is the ball's whatever the direction's length.
  EXPECT_NEAR(scaledTo(paddleBounceDirection(3.5f, 4.5f, 8), 13).length(), 13, 1e-4);
}

TEST(BreakerBall, SpeedStepsStopAtTheCap) {
  BallSpeed s;  // Classic: 8, +0.04 per brick
  int contacts = 0;
  while (s.BallSpeed_Sum < kBallSpeedCap && contacts < 1000) {
    s.brickContact();
    ++contacts;
  }
  EXPECT_NEAR(contacts, 300, 1);
  for (int i = 0; i < 300; ++i) s.brickContact();
  EXPECT_FLOAT_EQ(s.BallSpeed_Sum, kBallSpeedCap);
  s.obstacleContact();
  EXPECT_FLOAT_EQ(s.BallSpeed_Sum, kBallSpeedCap);
  s.speedUp(0.5f);  // a speed-up at the cap leaves it there
  EXPECT_FLOAT_EQ(s.BallSpeed_Sum, kBallSpeedCap);
  s.speedDown(0);  // a speed-down goes back to the base speed
  EXPECT_FLOAT_EQ(s.BallSpeed_Sum, 8);
  EXPECT_FLOAT_EQ(s.BallSpeed_Add_Private, 0);

  BallSpeed hard{10, 0, 0, 0.07f, 0.03f, 10};
  hard.speedUp(0.8f);
  hard.speedUp(1.6f);
  EXPECT_FLOAT_EQ(hard.BallSpeed_Sum, 11.6f);
  hard.obstacleContact();
  EXPECT_FLOAT_EQ(hard.BallSpeed_Sum, 11.63f);
}

TEST(BreakerBall, ExactlyVerticalBallIsPushedAside) {
  eng::Random random(7);
  int left = 0, right = 0;
  for (int i = 0; i < 2000; ++i) {
    const Shaping s = shapeDirection({0, 8}, 4, 8, random);
    ASSERT_EQ(s.shapingCase, 'G');
    const float r = s.VelocityValue_Rand;
    EXPECT_GE(std::fabs(r), 0.7f);
    EXPECT_LE(std::fabs(r), 2.4f);
    EXPECT_NEAR(s.velocity.length(), 8, 1e-4);
    EXPECT_GT(s.velocity.x * r, 0);  // the push goes the way r says
    (r < 0 ? left : right)++;
  }
  EXPECT_NEAR(left, 1000, 120);
  EXPECT_NEAR(right, 1000, 120);
  // Near the right wall it goes left, near the left wall right.
  for (int i = 0; i < 200; ++i) {
    const Shaping e = shapeDirection({0, -8}, 8, 8, random);
    EXPECT_EQ(e.shapingCase, 'E');
    EXPECT_LT(e.velocity.x, 0);
    const Shaping f = shapeDirection({0, -8}, 1, 8, random);
    EXPECT_EQ(f.shapingCase, 'F');
    EXPECT_GT(f.velocity.x, 0);
  }
}

TEST(BreakerBall, ShapingCasesByDirection) {
  eng::Random random(3);
  // Only the cases that draw an integer replace the ball's last Chance: the
  // near-horizontal push and the wobble near the walls draw a float alone.
  struct Case {
    eng::Vec2 v;
    float x;
    char expected;
    bool drawsChance;
  } cases[] = {
      {{5, 5}, 4, 'A', true},      {{-5, 5}, 0.5f, 'A', false},  {{5, -5}, 8.5f, 'A', false},
      {{8, 0.1f}, 4, 'B', false},  {{-8, -0.1f}, 4, 'B', false}, {{0.2f, 8}, 4, 'C', true},
      {{-0.2f, -8}, 4, 'D', true}, {{0, 8}, 7.6f, 'E', true},    {{0, 8}, 1.4f, 'F', true},
      {{0, -8}, 1.5f, 'G', true},  {{0, -8}, 7.5f, 'G', true},
  };
  for (const Case& c : cases) {
    const Shaping s = shapeDirection(c.v, c.x, 9, random);
    EXPECT_EQ(s.shapingCase, c.expected) << c.v.x << "," << c.v.y << " at " << c.x;
    EXPECT_EQ(s.drewChance, c.drawsChance) << c.v.x << "," << c.v.y << " at " << c.x;
    EXPECT_NEAR(s.velocity.length(), 9, 1e-4);
  }
  // Near-horizontal flight always turns away from the horizontal, keeping its side.
  for (int i = 0; i < 100; ++i) {
    EXPECT_GT(shapeDirection({8, 0.1f}, 4, 8, random).velocity.y, 0.1f);
    EXPECT_LT(shapeDirection({8, 0}, 4, 8, random).velocity.y, 0);
  }
  // Near-vertical flight leaning right gets a push to the right of 0.8 to 2.
  for (int i = 0; i < 100; ++i) {
    const Shaping s = shapeDirection({0.2f, 8}, 4, 8, random);
    EXPECT_GE(s.VelocityValue_Rand, 0);
    EXPECT_LE(s.VelocityValue_Rand, 1.2f);
    EXPECT_GT(s.Chance, 0);
    EXPECT_LT(s.Chance, 15);
  }
}

}  // namespace
}  // namespace breaker
