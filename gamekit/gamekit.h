#pragma once
// The game kit's layer in the app's wiring: its process-wide state.

namespace gamekit {

// Every process-wide flag of this layer and the layers below it back to its
// launch value; each game's tests call it per case.
void resetProcessState();

}  // namespace gamekit
