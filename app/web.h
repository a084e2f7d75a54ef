#pragma once
// The web run: the game in the page's canvas, one frame per animation frame of
// the browser, with the profile stored in the browser (IndexedDB).

#include "app/cli.h"

namespace app {

// Starts the game and hands the frame loop to the browser; returns at once
// (the page keeps running), or an exit code when the game cannot start.
int runWeb(const Options& options);

}  // namespace app
