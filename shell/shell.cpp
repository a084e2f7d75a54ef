/*
 * Passes the reset to the mode layer, then the sound controller.
 */
#include "shell/shell.h"

#include "mode/mode.h"
#include "sound/sound_controller.h"

namespace shell {

void resetProcessState() {
  mode::resetProcessState();
  sound::SoundController::resetProcessState();
}

}  // namespace shell
