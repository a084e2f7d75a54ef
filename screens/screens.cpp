#include "screens/screens.h"

#include "screens/game_over_screen.h"
#include "shell/shell.h"

namespace screens {

void registerAll(eng::Registry& registry) {
  registry.addScreen("GameOver", buildGameOverScreen);
  registry.addScreen("RateMenu", buildRateMenuScreen);
}

void resetProcessState() {
  // Nothing of this folder outlives its screen (the counters are stored
  // settings); the layers below keep the flags.
  shell::resetProcessState();
}

}  // namespace screens
