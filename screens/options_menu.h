#pragma once
// The in-game options menu, as each game screen's builder puts it on its UI
// layer: the options button and the menu panel with close, home (and its blocked
// picture), retry and the sound switch. The panel starts hidden; the game
// controller keeps it as its Canvas_Options_Menu.

#include "engine/object.h"
#include "engine/screen.h"

namespace screens {

inline constexpr const char* kOptionsButtonName = "b_options_menu_gr";
inline constexpr const char* kCloseButtonName = "b_opt_menu_close_gr";
inline constexpr const char* kHomeButtonName = "b_opt_menu_home_gr";
inline constexpr const char* kRetryButtonName = "b_opt_menu_retry_gr";
inline constexpr const char* kHomeBlockedName = "b_opt_menu_home_blocked";
inline constexpr const char* kSoundButtonName = "b_opt_menu_sound_gr";
inline constexpr const char* kOptionsMenuName = "Canvas_Options_Menu";

struct OptionsMenuObjects {
  eng::Object* optionsButton = nullptr;  // "b_options_menu_gr", on the game's UI
  eng::Object* menu = nullptr;           // the panel, hidden: the Canvas_Options_Menu
  eng::Object* closeButton = nullptr;
  eng::Object* homeButton = nullptr;  // also b_home_normal
  eng::Object* homeBlocked = nullptr;
  eng::Object* retryButton = nullptr;
  eng::Object* soundButton = nullptr;
  eng::Object* helpButton = nullptr;  // opens the game's HOW TO PLAY page
  eng::Object* howToPlay = nullptr;   // that panel, over the menu
};

// Builds the menu under uiRoot (an object with eng::Canvas). Call it after the
// rest of the game's UI so the panel draws, and takes touches, on top of it.
OptionsMenuObjects buildOptionsMenu(eng::Screen& screen, eng::Object* uiRoot);

}  // namespace screens
