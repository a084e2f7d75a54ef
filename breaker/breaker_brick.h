#pragma once
// Bricks and obstacles. A brick takes hits from balls and bullets, shows its
// damage, flashes, bursts into particles when it breaks, may drop a power-up,
// and scores once; an obstacle only flashes.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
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

// The power-up a draw r in [0, 1600) gives with the difficulty's delta d, or
// nullptr for none.
const char* buffForDraw(int32_t r, int32_t d);
inline constexpr int32_t kBuffDrawRange = 1600;
inline constexpr double kBuffGapSeconds = 1.5;

class Breaker_Brick : public eng::Component {
 public:
  eng::Ref<Breaker_GameController> breaker_GameController;
  eng::Ref<sound::SoundController> soundController;
  int32_t Brick_Number = 0;
  int32_t HitPoints = 1;
  eng::Color ColorNew{};
  eng::Ref<eng::SpriteRenderer> Brick_SpriteRenderer;
  eng::Ref<eng::BoxCollider> Brick_BoxCollider;
  std::string DestroyEffect;  // template path of the burst
  eng::Ref<eng::Object> flashEffect;
  int32_t Chance_BuffsDebuffs = 0;
  int32_t Chance_BuffsDebuffs_Delta_Private = 0;
  int32_t touchCount = 0;

  static constexpr double kFlashSeconds = 0.5;

  // When created: finds its collaborators, its renderer and collider, and
  // copies the controller's power-up delta.
  void awake() override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onTriggerEnter(eng::Collider& other) override;

  void AssignBrickAttributes(eng::Object* container, const std::string& brickSprite,
                             eng::Color color, int32_t NumberInData);
  void CollisionLogic();
  void SpawnParticlesEffect(float PstartSise, int32_t PmaxParticles);
  eng::Routine PlayFlashEffect_Coroutine();
  void SpawnBuffsDebuffs();

  std::string typeName() const override { return "Breaker_Brick"; }
  void dumpFields(nlohmann::json& out) const override;
};

class Breaker_Obstacle : public eng::Component {
 public:
  eng::Ref<eng::Object> flashEffect;

  void awake() override;
  void onCollisionEnter(const eng::Collision& c) override;
  void onTriggerEnter(eng::Collider& other) override;
  eng::Routine PlayFlashEffect_Coroutine();

  std::string typeName() const override { return "Breaker_Obstacle"; }

 private:
  void hit(const eng::Object& by);
};

}  // namespace breaker
