#pragma once
// The start screen's layer in the app's wiring: its process-wide state.

namespace shell {

// Every process-wide flag of this layer and the layers below it (the game mode,
// the sound switch) back to its launch value; tests call it per case.
void resetProcessState();

}  // namespace shell
