#include "block/bomb_count_down.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/render.h"

namespace block {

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

void BombCountDown::dumpFields(nlohmann::json& out) const {
  out["CountDownValue"] = CountDownValue;
}

}  // namespace block
