#pragma once
// The desktop run: an SDL window with the game in it.

#include "app/cli.h"

namespace app {

// Opens the window and runs the frame loop until the window closes (or --frames
// frames have run); returns the process exit code.
int runDesktop(const Options& options);

}  // namespace app
