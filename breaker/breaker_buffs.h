#pragma once
// A falling power-up: moves straight down at a steady speed and vanishes at the
// death wall; the paddle catches it by its tag.

#include "engine/component.h"

namespace breaker {

class Breaker_Buffs : public eng::Component {
 public:
  static constexpr float kFallSpeed = 3.5f;  // world units per second
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  std::string typeName() const override { return "Breaker_Buffs"; }
};

// A paddle bullet: flies straight up and vanishes on a wall, brick or obstacle
// (the brick takes the hit itself, an obstacle flashes).
class Breaker_Bullet : public eng::Component {
 public:
  static constexpr float kSpeed = 8;  // world units per second
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;
  std::string typeName() const override { return "Breaker_Bullet"; }
};

}  // namespace breaker
