#pragma once
// The start screen, "MainMenu": the first screen the app opens.

#include "engine/engine.h"

namespace shell {

// Registers "MainMenu" (call it first: the first registered screen is the one the app opens).
void registerScreens(eng::Registry& registry);
// Builds the start screen's objects into s.
void buildMainMenu(eng::Screen& s);

}  // namespace shell
