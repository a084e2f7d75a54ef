#pragma once
// The difficulty menu's lines: set the difficulty and move the marker to it;
// the menu stays open.

#include "engine/push_button.h"
#include "engine/ref.h"

namespace mode {
class GameMode;
}

namespace shell {

class B_Mode_Classic_Easy_Hard : public eng::PushButton {
 public:
  eng::Ref<mode::GameMode> gameMode;

  void awake() override;

 protected:
  void onButtonClick() override;
};

}  // namespace shell
