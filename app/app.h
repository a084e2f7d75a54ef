#pragma once
// Wiring of the app: every screen and template registered, the process-wide
// state, and the headless run the command line and tests share.

#include "app/cli.h"
#include "engine/engine.h"

namespace app {

// Registers every screen (the first one is where the app opens) and template.
void registerAll(eng::Registry& registry);
// Puts every process-wide flag back to its launch value (tests call it per case).
void resetProcessState();
// Adds the process-wide flags to the engine's dumps.
void addDumpSections(eng::Engine& engine);

// Runs headless per the options; returns the process exit code.
int runHeadless(const Options& options);

}  // namespace app
