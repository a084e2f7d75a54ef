#pragma once
// The number on a bomb: placements left before it explodes.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
class Object;
}

namespace block {

class BombCountDown : public eng::Component {
 public:
  int32_t CountDownValue = 0;
  eng::Ref<eng::Object> CountDownValueHud;  // the label on the bomb

  // One placement less; the label shows the new value.
  void CountDown();
  // Shows CountDownValue on the label.
  void showValue();

  std::string typeName() const override { return "BombCountDown"; }
  void dumpFields(nlohmann::json& out) const override;
};

}  // namespace block
