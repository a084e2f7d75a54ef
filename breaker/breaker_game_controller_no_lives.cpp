// The no-lives menu and the rewarded continue.
//
// The operations come with the rewarded video.
#include "breaker/breaker_game_controller.h"
