/*
 * The object's name decides which host action a click runs; with another name, or without a host,
 * the click does nothing.
 */
#include "screens/b_opt_menu_home_retry.h"

#include "engine/object.h"
#include "screens/options_menu.h"

namespace screens {

void B_Opt_Menu_Home_Retry::onButtonClick() {
  const std::string& name = object().name;
  if (name == kHomeButtonName) {
    if (auto* host = currentHost()) host->Options_Menu_Home();
  } else if (name == kRetryButtonName) {
    if (auto* host = currentHost()) host->Options_Menu_Retry();
  }
}

}  // namespace screens
