/*
 * A click loads one fixed screen and touches no game flags.
 */
#include "shell/b_my_levels.h"

#include "engine/engine.h"
#include "mode/variants.h"

namespace shell {

void B_MyLevels::onButtonClick() {
  engine().loadScreen(mode::kBreakerLevelsScreenName);
}

}  // namespace shell
