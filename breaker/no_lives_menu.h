#pragma once
// The no-lives menu as the Breaker screen's builder puts it on its UI layer: a
// panel with the countdown, the watch button and the give-up button, hidden
// until the last life is lost with a rewarded video ready.

#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

class Breaker_GameController;

// Builds the menu under canvas and points the game's Canvas_NoLives_Menu,
// NoLives_Menu_Timer_UI and b_no_lives_menu_close at it. Call it after the
// all-UI blocker, so the menu draws and takes touches above it.
eng::Object* buildNoLivesMenu(eng::Screen& s, eng::Object* canvas, Breaker_GameController& game);

}  // namespace breaker
