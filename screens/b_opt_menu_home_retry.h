#pragma once
// The options menu's home ("b_opt_menu_home_gr") and retry
// ("b_opt_menu_retry_gr") buttons. Retry from here never counts toward the rate
// prompt.

#include "screens/options_menu_button.h"

namespace screens {

class B_Opt_Menu_Home_Retry : public OptionsMenuButton {
 protected:
  void onButtonClick() override;
};

}  // namespace screens
