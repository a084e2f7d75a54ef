#pragma once
// Wiring of the app: every screen and template registered, the process-wide
// state, the services both runs install, and the headless run.

#include <memory>
#include <vector>

#include "app/cli.h"
#include "engine/engine.h"

namespace app {

// Registers every screen (the first one is where the app opens) and template.
void registerAll(eng::Registry& registry);
// Puts every process-wide flag back to its launch value (tests call it per case).
void resetProcessState();
// Adds the process-wide flags to the engine's dumps.
void addDumpSections(eng::Engine& engine);

// Services shared by the desktop and headless runs (the advertising SDK per
// --ads, ...). They are kept alive by the returned holder.
struct Services {
  std::vector<std::shared_ptr<void>> keep;
};
Services installServices(eng::Engine& engine, const Options& options);

// Runs headless per the options; returns the process exit code.
int runHeadless(const Options& options);

}  // namespace app
