#include "screens/b_go_main_menu.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "shell/variants.h"

namespace screens {

void B_GO_MainMenu::onButtonClick() {
  auto& settings = engine().settings();
  retryPushCount = settings.getInt(shell::keys::RetryPushCount) + 1;
  settings.setInt(shell::keys::RetryPushCount, retryPushCount);
  engine().loadScreen("MainMenu");
}

void B_GO_MainMenu::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["retryPushCount"] = retryPushCount;
}

}  // namespace screens
