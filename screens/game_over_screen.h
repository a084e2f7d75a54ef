#pragma once
// Builders of the shared screens "GameOver" and "RateMenu" (world-space layouts
// with pointer colliders on their buttons), and their registration.

#include "engine/engine.h"
#include "engine/screen.h"

namespace screens {

// Object names scripts and tests tap.
inline constexpr const char* kRetryName = "b_go_retry_gr";
inline constexpr const char* kMainMenuName = "b_go_main_menu_gr";
inline constexpr const char* kRateName = "b_go_rate_gr";
inline constexpr const char* kShareName = "b_go_share_gr";
inline constexpr const char* kWatchName = "b_go_watch_gr";  // the game just ended, again
inline constexpr const char* kCloseRateMenuName = "b_close_rate_menu_gr";
inline constexpr const char* kRateMenuRateName = "b_rate_menu_rate_gr";
inline constexpr const char* kRateStarsName = "b_rate_menu_stars_gr";  // the five stars

void buildGameOverScreen(eng::Screen& screen);
void buildRateMenuScreen(eng::Screen& screen);

}  // namespace screens
