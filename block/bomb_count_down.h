#pragma once
// The number on a bomb: placements left before it explodes.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace eng {
class Object;
}

namespace block {

class BombCountDown : public eng::Component {
 public:
  int32_t CountDownValue = 0;
  eng::Ref<eng::Object> CountDownValueHud;  // the label on the bomb
  eng::Ref<eng::Object> alarm;              // the red glow under it, lit when urgent

  // One placement less; the label shows the new value.
  void CountDown();
  // Shows CountDownValue on the label.
  void showValue();
  // Every frame: at kUrgentAt or less the bomb's picture beats, a red glow
  // under it throbs with the beat and its number turns red. Only drawn sizes
  // and colours change, never a transform.
  void update() override;
  static constexpr int32_t kUrgentAt = 3;
  static constexpr eng::Color kAlarmColor = eng::Color::rgb(255, 40, 30);
  static constexpr eng::Color kUrgentInk = eng::Color::rgb(255, 64, 56);

  std::string typeName() const override { return "BombCountDown"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool sized_ = false;
  eng::Vec2 size_{};  // the picture's size as made
  eng::Color ink_{};  // the number's colour as made
  double beat_ = 0;   // seconds into the beat
};

}  // namespace block
