/*
 * Resets process-wide state by passing the call on to the three classes that hold it.
 */
#include "shell/shell.h"

#include "mode/game_mode.h"
#include "shell/start_game_controller.h"
#include "sound/sound_controller.h"

namespace shell {

void resetProcessState() {
  mode::GameMode::resetProcessState();
  StartGameController::resetProcessState();
  sound::SoundController::resetProcessState();
}

}  // namespace shell
