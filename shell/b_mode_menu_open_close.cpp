/*
 * Opens or closes the difficulty menu, depending on the button's object name, through components
 * looked up on awake.
 */
#include "shell/b_mode_menu_open_close.h"

#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"
#include "shell/start_game_controller.h"

namespace shell {

using mode::GameMode;

void B_Mode_Menu_Open_Close::awake() {
  startGameController = screen().findComponent<StartGameController>();
  gameMode = screen().findComponent<GameMode>();
}

void B_Mode_Menu_Open_Close::onButtonClick() {
  const std::string& name = object().name;
  if (name == "b_mode_menu_gr") {
    // The marker is placed before the menu is shown, so the menu doesn't open with it at its old
    // place.
    if (gameMode) gameMode->Marker_Move_to_Mode_Position();
    if (startGameController) setShown(startGameController->Mode_Menu, true);
  } else if (name == "b_close_mode_menu_gr" && startGameController) {
    startGameController->Close_Mode_Menu();
  }
}

}  // namespace shell
