// The save file: written at each completed level, read on resume, deleted at
// the end of a game.
//
// First version: nothing is written yet; the save codec replaces it.
#include "breaker/breaker_game_controller.h"

namespace breaker {

void Breaker_GameController::SaveFile() {}
void Breaker_GameController::LoadFile() {}
void Breaker_GameController::DeleteFile() {}

}  // namespace breaker
