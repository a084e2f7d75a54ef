#include "screens/screens.h"

#include "screens/b_go_share.h"
#include "screens/game_over_screen.h"

namespace screens {

void registerAll(eng::Registry& registry) {
  registry.addScreen("GameOver", buildGameOverScreen);
  registry.addScreen("RateMenu", buildRateMenuScreen);
}

void resetProcessState() {
  B_GO_Share::resetProcessState();
}

}  // namespace screens
