/*
 * Counts the press before leaving, so the stored counter and its copy in retryPushCount are up to
 * date when the home screen is asked for.
 */
#include "screens/b_go_main_menu.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/custom_levels.h"
#include "mode/variants.h"
#include "screens/restart_rules.h"

namespace screens {

void B_GO_MainMenu::onButtonClick() {
  retryPushCount = countPress(engine().settings(), mode::keys::RetryPushCount);
  engine().loadScreen(mode::homeScreenName());
}

void B_GO_MainMenu::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["retryPushCount"] = retryPushCount;
}

}  // namespace screens
