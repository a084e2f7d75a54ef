#pragma once
// The shared screens' part of the app's wiring.

#include "engine/engine.h"

namespace screens {

// Registers "GameOver" and "RateMenu".
void registerAll(eng::Registry& registry);
// Process-wide flags of this folder and every layer below back to their
// launch values; tests call it per case.
void resetProcessState();

}  // namespace screens
