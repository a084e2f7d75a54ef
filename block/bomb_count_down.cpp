#include "block/bomb_count_down.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"

namespace block {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void BombCountDown::CountDown() {
  // Saturates instead of wrapping: a value below 1 never comes back to 0.
  if (CountDownValue > INT32_MIN) --CountDownValue;
  showValue();
}

void BombCountDown::showValue() {
  if (!CountDownValueHud) return;
  if (auto* label = CountDownValueHud->getComponent<eng::TextLabel>())
    label->text = std::to_string(CountDownValue);
}

void BombCountDown::update() {
  auto* picture = object().getComponent<eng::SpriteRenderer>();
  auto* label = CountDownValueHud ? CountDownValueHud->getComponent<eng::TextLabel>() : nullptr;
  if (!picture) return;
  if (!sized_) {
    sized_ = true;
    size_ = picture->size;
    if (label) ink_ = label->color;
  }
  const bool urgent = CountDownValue <= kUrgentAt && CountDownValue > 0;
  if (!urgent) {
    beat_ = 0;
    picture->size = size_;
    if (label) label->color = ink_;
    return;
  }
  // Faster as the end nears: two beats a second at 3, four at 1.
  beat_ += time().deltaTime * (5 - CountDownValue);  // stands still with the game
  const float swell = 1.0f + 0.12f * static_cast<float>(0.5 - 0.5 * std::cos(beat_ * 2 * kPi));
  picture->size = {size_.x * swell, size_.y * swell};
  if (label) label->color = eng::Color::rgb(230, 40, 40);
}

void BombCountDown::dumpFields(nlohmann::json& out) const {
  out["CountDownValue"] = CountDownValue;
}

}  // namespace block
