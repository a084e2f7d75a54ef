#pragma once
// The game-over screen's retry button: counts the press in the counter it shares
// with the main-menu button; every press that takes the counter above 5 resets
// it and, for a player who never rated, opens "RateMenu" instead of the game.
// Otherwise the same variant is replayed at the same difficulty.

#include <cstdint>

#include "engine/push_button.h"

namespace screens {

class B_GO_Retry : public eng::PushButton {
 public:
  int32_t retryPushCount = 0;  // the counter as this button last wrote it

  void Check_Error_Global_Game_Mode();
  void Choose_Game_For_Restart();
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;
};

}  // namespace screens
