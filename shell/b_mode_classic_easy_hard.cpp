/*
 * Maps the button's object name to one of three static difficulty setters, then has the screen's
 * GameMode place the marker.
 */
#include "shell/b_mode_classic_easy_hard.h"

#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"

namespace shell {

using mode::GameMode;

void B_Mode_Classic_Easy_Hard::awake() {
  gameMode = screen().findComponent<GameMode>();
}

void B_Mode_Classic_Easy_Hard::onButtonClick() {
  const std::string& name = object().name;
  if (name == "b_mode_classic_gr")
    GameMode::Set_Classic_State();
  else if (name == "b_mode_easy_gr")
    GameMode::Set_Easy_State();
  else if (name == "b_mode_hard_gr")
    GameMode::Set_Hard_State();
  else
    return;
  // Comes after the setter, so the marker goes to the new difficulty.
  if (gameMode) gameMode->Marker_Move_to_Mode_Position();
}

}  // namespace shell
