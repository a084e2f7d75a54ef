#pragma once
// The options button on a game screen ("b_options_menu_gr", opens the menu) and
// the close button inside the menu ("b_opt_menu_close_gr"). Opening through this
// button also blocks the home button during the first 6.5 seconds of the
// screen's game clock. The options button also answers Escape and the back key:
// as itself while the menu is closed, as the close button while it is open.

#include "engine/object.h"
#include "engine/ref.h"
#include "screens/options_menu_button.h"

namespace screens {

class B_Opt_Menu_Open_Close : public OptionsMenuButton {
 public:
  static constexpr double kHomeBlockedSeconds = 6.5;

  eng::Ref<eng::Object> b_home_normal;   // the usable home button
  eng::Ref<eng::Object> b_home_blocked;  // the inert picture shown in its place
  // The HOW TO PLAY panel over the menu: while it is open the back key is its own.
  eng::Ref<eng::Object> howToPlay;

  void update() override;
  void dumpFields(nlohmann::json& out) const override;

  void Open_Options_Menu();
  void Close_Options_Menu();

 protected:
  void onButtonClick() override;
};

}  // namespace screens
