#include "screens/screens.h"

#include "screens/game_over_controller.h"
#include "screens/game_over_screen.h"
#include "shell/shell.h"

namespace screens {

void registerAll(eng::Registry& registry) {
  registry.addScreen("GameOver", buildGameOverScreen);
  registry.addScreen("RateMenu", buildRateMenuScreen);
}

void resetProcessState() {
  // Of this folder only a best score committed at a game's end, until the
  // game-over screen shows it, outlives its screen (the counters are stored
  // settings); the layers below keep the flags.
  GameOverController::resetProcessState();
  shell::resetProcessState();
}

}  // namespace screens
