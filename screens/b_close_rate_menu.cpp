/*
 * A click repairs the game flags before asking for the restart screen's name.
 */
#include "screens/b_close_rate_menu.h"

#include "engine/engine.h"
#include "screens/restart_rules.h"

namespace screens {

void B_Close_RateMenu::onButtonClick() {
  Check_Error_Global_Game_Mode();
  Choose_Game_For_Restart();
}

void B_Close_RateMenu::Check_Error_Global_Game_Mode() {
  repairGameFlags();
}

void B_Close_RateMenu::Choose_Game_For_Restart() {
  // With a null name nothing is loaded and the current screen stays.
  if (const char* name = restartScreenName()) engine().loadScreen(name);
}

}  // namespace screens
