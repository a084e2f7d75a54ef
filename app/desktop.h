#pragma once
// The desktop run: an SDL window with the game in it.

#include "app/cli.h"

namespace platform {
class SingleInstance;
}

namespace app {

// Opens the window and runs the frame loop until the window closes (or --frames
// frames have run); returns the process exit code. A later start with the same
// profile reaches the window through instance (when given) and brings it to
// the front.
int runDesktop(const Options& options, platform::SingleInstance* instance = nullptr);

}  // namespace app
