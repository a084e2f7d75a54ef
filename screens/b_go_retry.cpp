/*
 * A click counts the press and then takes one of two paths: the rate prompt, or a repair of the
 * game flags followed by the restart.
 */
#include "screens/b_go_retry.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/variants.h"
#include "screens/restart_rules.h"

namespace screens {

namespace {
constexpr int32_t kPressesBeforeRatePrompt = 5;
}

void B_GO_Retry::onButtonClick() {
  auto& settings = engine().settings();
  retryPushCount = countPress(settings, mode::keys::RetryPushCount);
  // A count of 5 still goes to the game; 6 is set back to 0, in the field and in the settings
  // alike.
  if (retryPushCount > kPressesBeforeRatePrompt) {
    retryPushCount = 0;
    settings.setInt(mode::keys::RetryPushCount, 0);
    if (settings.getInt(mode::keys::RateCount) == 0) {
      engine().loadScreen("RateMenu");
      // Leaves before the restart, which would otherwise request a second screen.
      return;
    }
  }
  Check_Error_Global_Game_Mode();
  Choose_Game_For_Restart();
}

void B_GO_Retry::Check_Error_Global_Game_Mode() {
  repairGameFlags();
}

void B_GO_Retry::Choose_Game_For_Restart() {
  if (const char* name = restartScreenName()) engine().loadScreen(name);
}

void B_GO_Retry::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["retryPushCount"] = retryPushCount;
}

}  // namespace screens
