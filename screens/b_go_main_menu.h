#pragma once
// The game-over screen's main-menu button: counts the press in the counter the
// retry button acts on (no test here), then opens "MainMenu" (the level editor
// after a game of levels played from it).

#include <cstdint>

#include "engine/push_button.h"

namespace screens {

class B_GO_MainMenu : public eng::PushButton {
 public:
  int32_t retryPushCount = 0;  // the counter as this button last wrote it
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;
};

}  // namespace screens
