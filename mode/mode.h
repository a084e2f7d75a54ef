#pragma once
// The process-wide state of this layer besides GameMode's flags, and the one
// reset of all of it.

namespace mode {

// True asks the next game screen to restore its save file: set by the start
// screen's play and resume buttons, cleared by the game screen that reads it.
// Lives for the whole process and is never stored.
inline bool LoadGame_bool = false;

// GameMode's eight flags and LoadGame_bool false, as at launch.
void resetProcessState();

}  // namespace mode
