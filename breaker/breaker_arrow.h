#pragma once
// The aiming arrow over the waiting ball: a drag on its touch area turns the
// arrow smoothly towards the finger, a release marks the direction chosen; the
// controller launches on its next frame. Aiming starts on the field above the
// paddle: a press in the paddle's strip (below the waiting ball) neither aims
// nor launches.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
}

namespace breaker {

class Breaker_Arrow : public eng::Component {
 public:
  eng::Ref<eng::Object> Arrow;  // the picture that turns
  float ArrowSpeed = 10;
  eng::Vec3 ArrowStartDirection{0, 0, 90};  // pointing straight up
  float ArrowAngle = 90;
  eng::Vec2 TouchDirection{0, 0};
  eng::Vec2 ClampTouchDirection{0, 0};
  bool ArrowDirectionAssigned_Bool = false;

  static constexpr float kClampX = 3;
  static constexpr float kClampYMin = 1.1f;
  static constexpr float kClampYMax = 15;

  void update() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;

  // At each serve: the arrow straight up and the aim with it.
  void ArrowDirectionAtStart();
  // The aiming step for a pointer at a world point, turning by the frame's game time.
  void aimAt(eng::Vec2 world, float gameDt);
  // The direction a launch takes (unit length): the clamped finger direction
  // (which the arrow shows from the release on), or the one the keys turned
  // it to; the arrow's own, straight up, when nothing was aimed in this serve.
  eng::Vec2 launchDirection() const;
  // Whether a press at this world point starts an aim (it lies above the
  // paddle's strip).
  bool startsAim(eng::Vec2 world) const;
  // The shallowest aim, in degrees from the horizontal (about 20.1).
  static float minAngle();

  std::string typeName() const override { return "Breaker_Arrow"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool aiming_ = false;  // the held pointer pressed above the paddle's strip
};

}  // namespace breaker
