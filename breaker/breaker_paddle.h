#pragma once
// The paddle: its width (drawn and collider), the two guns at its ends, the
// size and gun power-ups, hiding, showing and breaking, and catching the
// falling power-ups by their tag.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
class Object;
class SpriteRenderer;
class BoxCollider;
}  // namespace eng
namespace sound {
class SoundController;
}

namespace breaker {

class Breaker_GameController;

class Breaker_Paddle : public eng::Component {
 public:
  eng::Ref<Breaker_GameController> breaker_GameController;
  eng::Ref<sound::SoundController> soundController;
  eng::Ref<eng::SpriteRenderer> paddle_SpriteRenderer;
  eng::Ref<eng::BoxCollider> paddle_BoxCollider;
  std::string Bullet;  // template path of a bullet
  eng::Ref<eng::Object> GunLeft, GunRight;
  float paddleDefaultWidth = 2;
  float paddleSmallWidth = 1;
  float paddleLargeWidth = 3;
  float paddleAppearWidth = 0.3f;
  eng::RoutineHandle PaddleWidth_Coroutine_01, PaddleWidth_Coroutine_02;
  eng::RoutineHandle PaddleShoot_Coroutine_01;

  // Width animations take this many blend steps of 1/20.
  static constexpr float kWidthStep = 0.05f;
  static constexpr double kSizeBuffSeconds = 10;
  static constexpr float kGunInset = 0.25f;
  static constexpr float kGunCounterLimit = 5;
  static constexpr float kGunCounterStep = 0.6f;
  static constexpr double kGunVolleyGap = 0.4;

  // When created: finds its collaborators and places the guns.
  void awake() override;
  void onTriggerEnter(eng::Collider& other) override;

  void Buff_StartWidthAnimation(float newWidth);
  eng::Routine Buff_AnimatePaddleWidth_Coroutine(float width, float seconds);
  void Buff_PaddleShoot();
  eng::Routine Buff_PaddleShoot_Coroutine();
  void StopPaddleWidth_InPaddle();
  void StopPaddleShoot_InPaddle();
  void HidePaddleSprite();
  void ShowPaddleSprite();
  void InstatiatePaddleDestroyParticles();
  void AnimatePaddleWidthToDefault_InPaddle();
  void SetPaddleSpriteSizeForAppear_InPaddle();

  // The drawn width: the paddle's width as the drag and the bounce see it.
  float width() const;
  // One step of a width animation: drawn and collider width, then the guns.
  void setWidth(float w);
  void placeGuns(float w);

  std::string typeName() const override { return "Breaker_Paddle"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  eng::RoutineHandle AnimateNoDelay_;
};

}  // namespace breaker
