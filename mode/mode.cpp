/*
 * Hands the flags to GameMode's own reset, then drops any pending load request.
 */
#include "mode/mode.h"

#include "mode/game_mode.h"

namespace mode {

void resetProcessState() {
  GameMode::resetProcessState();
  LoadGame_bool = false;
}

}  // namespace mode
