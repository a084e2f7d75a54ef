#pragma once
// The terms panel's buttons and the start screen's privacy button: the policy
// links open in the browser, agreeing counts the agreement, dates it, hides
// the panel and starts advertising.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/push_button.h"
#include "engine/ref.h"

namespace shell {

class StartGameController;

class B_Terms : public eng::PushButton {
 public:
  std::string POLICY_APP_URL;      // from the build's configuration
  std::string POLICY_PARTNER_URL;  // likewise
  std::string TERMS_OF_USE_URL;    // likewise
  int32_t termsAgreePushCount = 0;
  eng::Ref<StartGameController> startGameController;

  B_Terms();
  void awake() override;
  void dumpFields(nlohmann::json& out) const override;

  // Only plain https links of sane length and the app's own pages (see
  // eng::isShippedPage) go to the browser; anything else is logged.
  static bool isSafeLink(const std::string& url);

 protected:
  void onButtonClick() override;

 private:
  void openLink(const std::string& url);
  void agree();
};

}  // namespace shell
