#pragma once
// Opens the difficulty menu with the marker beside the chosen difficulty, and
// closes it with the marker sent back to its waiting place (the back key closes
// it the same way, through StartGameController::Back_Pressed).

#include "engine/push_button.h"
#include "engine/ref.h"

namespace mode {
class GameMode;
}

namespace shell {

class StartGameController;

class B_Mode_Menu_Open_Close : public eng::PushButton {
 public:
  eng::Ref<StartGameController> startGameController;
  eng::Ref<mode::GameMode> gameMode;

  void awake() override;

 protected:
  void onButtonClick() override;
};

}  // namespace shell
