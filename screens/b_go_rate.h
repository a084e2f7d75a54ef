#pragma once
// The rate button (game-over and rate screens): counts the press in "RateCount",
// which silences the rate prompt for good, and opens the store page. The app
// stays on its screen.

#include <cstdint>
#include <string>

#include "engine/push_button.h"

namespace screens {

class B_GO_Rate : public eng::PushButton {
 public:
  B_GO_Rate();
  std::string ANDROID_RATE_URL;  // the store link, from the app configuration
  int32_t ratePushCount = 0;     // "RateCount" as this button last wrote it
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;
};

}  // namespace screens
