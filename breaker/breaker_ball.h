#pragma once
// A ball: a dynamic body the physics world bounces off walls, bricks, obstacles
// and the paddle. After each contact the ball sets its speed and reshapes its
// direction (by where it hit the paddle, or by small random nudges so it never
// settles into a flat or vertical loop); a ball entering the death wall is lost.

#include <nlohmann/json_fwd.hpp>

#include "breaker/ball_motion.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
class RigidBody;
}  // namespace eng
namespace sound {
class SoundController;
}

namespace breaker {

class Breaker_GameController;

class Breaker_Ball : public eng::Component {
 public:
  eng::Ref<Breaker_GameController> breaker_GameController;
  eng::Ref<sound::SoundController> soundController;
  eng::Ref<eng::Object> Paddle;  // the object tagged "Breaker_Paddle"
  eng::Ref<eng::Object> LightningEffect;
  eng::Ref<eng::RigidBody> ballRb;
  BallSpeed speed;  // the *_Private speed fields and BallSpeed_Sum
  int32_t Chance = 0;
  float VelocityValue_Rand = 0;
  float dotProdactValue_middle = kDotMiddle;
  float dotProdactValue_side = kDotSide;
  char lastShapingCase = 0;  // which shaping case the last contact took

  // When created: finds its collaborators and takes the controller's speeds.
  void awake() override;
  void onCollisionEnter(const eng::Collision& c) override;
  // Holds the speed last given between contacts, so rounding in the solver
  // never drifts it.
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

  void BallSpeed_Private_Up();
  void BallSpeed_Private_Down();
  void ChangeBallSpeedSum() { speed.ChangeBallSpeedSum(); }
  void AddRandomVelocity_01();
  void AddRandomVelocity_03();
  void AddRandomVelocity_04();

  // The body's velocity, world units per second.
  eng::Vec2 velocity() const;
  void setVelocity(eng::Vec2 v);

  std::string typeName() const override { return "Breaker_Ball"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  void paddleBounce(eng::Vec2 point);
  void shapeDirection();
  float heldSpeed_ = 0;
};

}  // namespace breaker
