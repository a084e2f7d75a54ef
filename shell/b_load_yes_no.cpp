/*
 * Turns a tap on the resume prompt's yes or no into LoadGame_bool, then asks the start controller
 * to open the screen chosen by the game flags. The answer is written before that call, so it is
 * already set when the screen opens.
 */
#include "shell/b_load_yes_no.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "shell/start_game_controller.h"

namespace shell {

using mode::GameMode;

const char* gameScreenOfFlags() {
  // The first flag set wins: with Block and VorovUv both true the result is "BlockGame".
  if (GameMode::Global_Block_Game_Bool) return "BlockGame";
  if (GameMode::Global_Breaker_Game_Bool) return "BreakerGame";
  if (GameMode::Global_VorovUv_Game_Bool) return "VorovUvGame";
  return "";
}

void B_Load_Yes_No::awake() {
  startGameController = screen().findComponent<StartGameController>();
}

void B_Load_Yes_No::onButtonClick() {
  const std::string& name = object().name;
  if (name == "b_load_menu_yes_gr")
    mode::LoadGame_bool = true;
  else if (name == "b_load_menu_no_gr")
    mode::LoadGame_bool = false;
  else
    return;
  const std::string screenName = gameScreenOfFlags();
  if (!startGameController) return;
  if (!startGameController->Open_Game_Screen(screenName)) {
    // Nothing to open: no answer may linger for a later game.
    mode::LoadGame_bool = false;
    setShown(startGameController->Load_Game_Menu, false);
  }
}

}  // namespace shell
