#pragma once
// The resume prompt's yes and no buttons: the answer goes to the game screen in
// LoadGame_bool, then the screen the game flags name opens.

#include "engine/push_button.h"
#include "engine/ref.h"

namespace shell {

class StartGameController;

class B_Load_Yes_No : public eng::PushButton {
 public:
  eng::Ref<StartGameController> startGameController;

  void awake() override;

 protected:
  void onButtonClick() override;
};

// The game screen the flags name, tested Block, Breaker, VorovUv; empty with none.
const char* gameScreenOfFlags();

}  // namespace shell
