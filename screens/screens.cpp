#include "screens/screens.h"

#include "screens/game_over_screen.h"

namespace screens {

void registerAll(eng::Registry& registry) {
  registry.addScreen("GameOver", buildGameOverScreen);
  registry.addScreen("RateMenu", buildRateMenuScreen);
}

void resetProcessState() {
  // Nothing of this folder outlives its screen: the sound switch's flag is the
  // sound system's, the counters are stored settings.
}

}  // namespace screens
