/*
 * Holds the strings that tie the code which builds objects to the code which looks for them.
 * Templates are registered and instantiated under the same path constants, and the tags set while
 * building are the ones compared on contact. Using the constants on both sides keeps them in step
 * when a string changes.
 */
#pragma once
// Tags and template paths the Breaker objects recognise each other by.

namespace breaker {

inline constexpr const char* kTagBall = "Breaker_Ball";
inline constexpr const char* kTagBrick = "Breaker_Brick";
inline constexpr const char* kTagObstacle = "Breaker_Obstacle";
inline constexpr const char* kTagPaddle = "Breaker_Paddle";
inline constexpr const char* kTagWall = "Breaker_Wall";
inline constexpr const char* kTagDeathWall = "Breaker_DeathWall";
inline constexpr const char* kTagBullet = "Breaker_Bullet";

// A new power-up needs a tag here, a template path below, a row in kBuffKinds and a branch in
// Breaker_Paddle::onTriggerEnter. Without the branch the paddle ignores it and leaves it falling.
inline constexpr const char* kTagBuffPaddleSmall = "Breaker_Buff_PaddleSmall";
inline constexpr const char* kTagBuffPaddleLarge = "Breaker_Buff_PaddleLarge";
inline constexpr const char* kTagBuffSpeedUp = "Breaker_Buff_SpeedUp";
inline constexpr const char* kTagBuffSpeedDown = "Breaker_Buff_SpeedDown";
inline constexpr const char* kTagBuffLives = "Breaker_Buff_Lives";
inline constexpr const char* kTagBuffMultiBall = "Breaker_Buff_MultiBall";
inline constexpr const char* kTagBuffLightningBall = "Breaker_Buff_LightningBall";
inline constexpr const char* kTagBuffPaddleShoot = "Breaker_Buff_PaddleShoot";

// A resource rather than a template: registerTemplates adds nothing under this path.
inline constexpr const char* kLevelsResource = "prefab/Breaker/Breaker_Levels";
inline constexpr const char* kBallTemplate = "prefab/Breaker/Breaker_Ball_Pref";
inline constexpr const char* kBrickTemplate = "prefab/Breaker/Breaker_Brick_Pref";
inline constexpr const char* kObstacleTemplate = "prefab/Breaker/Breaker_Obstacle_Pref";
inline constexpr const char* kBulletTemplate = "prefab/Breaker/Breaker_Bullet_Pref";
inline constexpr const char* kBrickBurstTemplate = "prefab/Breaker/Brick_Particles";

// The part after the last slash also becomes the name of the created object, here
// Buff_Paddle_Large_Pref.
inline constexpr const char* kBuffPaddleLargeTemplate = "prefab/Breaker/Buff_Paddle_Large_Pref";
inline constexpr const char* kBuffPaddleSmallTemplate = "prefab/Breaker/Buff_Paddle_Small_Pref";
inline constexpr const char* kBuffSpeedUpTemplate = "prefab/Breaker/Buff_SpeedUp_Pref";
inline constexpr const char* kBuffSpeedDownTemplate = "prefab/Breaker/Buff_SpeedDown_Pref";
inline constexpr const char* kBuffMultiBallTemplate = "prefab/Breaker/Buff_MultiBall_Pref";
inline constexpr const char* kBuffLightningBallTemplate = "prefab/Breaker/Buff_LightningBall_Pref";
inline constexpr const char* kBuffPaddleShootTemplate = "prefab/Breaker/Buff_Paddle_Shoot_Pref";
inline constexpr const char* kBuffLivesTemplate = "prefab/Breaker/Buff_Lives_Pref";

}  // namespace breaker
