#pragma once
// The paddle holder: while the ball is in play, a drag on its touch area moves
// it sideways under the finger, its edges kept between the clamps. On the
// desktop the arrow keys move it too, at a steady speed and with the same clamps.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace breaker {

class Breaker_GameController;
class Breaker_Paddle;

class Breaker_PaddleGr : public eng::Component {
 public:
  eng::Ref<Breaker_GameController> breaker_GameController;
  eng::Ref<Breaker_Paddle> breaker_Paddle;
  eng::Vec3 mousePosition{};
  float paddleGrInitialY = -3.6f;
  float paddleGrInitialZ = -1.5f;
  float defaultLeftClamp = -0.5f;
  float defaultRightClamp = 9.5f;
  // World units per second while an arrow key is held.
  float keySpeed = 12;

  void awake() override;
  void update() override;
  void onDrag(const eng::PointerEvent& e) override;

  // Places the holder at world x, clamped by the paddle's current width.
  void moveTo(float worldX);

  std::string typeName() const override { return "Breaker_PaddleGr"; }
  void dumpFields(nlohmann::json& out) const override;
};

}  // namespace breaker
