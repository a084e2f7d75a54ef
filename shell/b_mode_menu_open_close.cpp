#include "shell/b_mode_menu_open_close.h"

#include "engine/input.h"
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

void B_Mode_Menu_Open_Close::update() {
  // The close button lives inside the menu, so it only runs while the menu shows.
  if (object().name != "b_close_mode_menu_gr") return;
  if (input().keyDown(eng::Key::Escape) || input().keyDown(eng::Key::Back)) onButtonClick();
}

void B_Mode_Menu_Open_Close::onButtonClick() {
  const std::string& name = object().name;
  const bool open = name == "b_mode_menu_gr";
  if (!open && name != "b_close_mode_menu_gr") return;
  if (gameMode)
    open ? gameMode->Marker_Move_to_Mode_Position() : gameMode->Marker_Move_to_Spawn_Position();
  if (startGameController) setShown(startGameController->Mode_Menu, open);
}

}  // namespace shell
