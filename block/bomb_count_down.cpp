/*
 * Counts a bomb down and makes it pulse when little is left. CountDown() lowers the value and
 * pushes it to the label through showValue(), while update() reads the value afresh each frame and
 * picks between the resting look and the beat. The first update that finds a picture records the
 * resting size and colour, which later frames return to.
 */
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
  // Taken before the first swell: the beat overwrites the picture's size, so reading it again
  // later would compound the growth.
  if (!sized_) {
    sized_ = true;
    size_ = picture->size;
    if (label) ink_ = label->color;
  }
  auto* glow = alarm ? alarm->getComponent<eng::SpriteRenderer>() : nullptr;
  // At 0 or below the bomb goes back to its resting look.
  const bool urgent = CountDownValue <= kUrgentAt && CountDownValue > 0;
  if (!urgent) {
    beat_ = 0;
    picture->size = size_;
    if (label) label->color = ink_;
    if (glow) glow->color.a = 0;
    return;
  }
  // Faster as the end nears: two beats a second at 3, four at 1.
  beat_ += time().deltaTime * (5 - CountDownValue);  // stands still with the game
  // Runs from 0 to 1 and back once per beat; since beat_ is reset at rest, pulsing starts from the
  // normal size.
  const float phase = static_cast<float>(0.5 - 0.5 * std::cos(beat_ * 2 * kPi));
  const float swell = 1.0f + 0.12f * phase;
  picture->size = {size_.x * swell, size_.y * swell};
  if (glow) glow->color.a = 0.45f + 0.5f * phase;
  if (label) label->color = kUrgentInk;
}

void BombCountDown::dumpFields(nlohmann::json& out) const {
  out["CountDownValue"] = CountDownValue;
}

}  // namespace block
