#pragma once
// The watch button of the game-over screen: plays the game that just ended
// again, from its recording. It shows only when there is one to watch.

#include "engine/push_button.h"

namespace screens {

class B_GO_Watch : public eng::PushButton {
 public:
  void start() override;

 protected:
  void onButtonClick() override;
};

}  // namespace screens
