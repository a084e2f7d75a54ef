#pragma once
// The start screen's "MY LEVELS" button beside the Breaker play button: opens
// the screen of the player's own Breaker levels, by its registered name.

#include "engine/push_button.h"

namespace shell {

class B_MyLevels : public eng::PushButton {
 public:
  std::string typeName() const override { return "B_MyLevels"; }

 protected:
  void onButtonClick() override;
};

}  // namespace shell
