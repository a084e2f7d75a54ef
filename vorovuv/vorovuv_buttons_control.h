#pragma once
// The four control buttons under the well. They only show their pushed and idle
// pictures: the rising piece reads the buttons itself by name.

#include "engine/push_button.h"

namespace vorovuv {

class VorovUvButtonsControl : public eng::PushButton {
 public:
  std::string typeName() const override { return "VorovUvButtonsControl"; }
};

}  // namespace vorovuv
