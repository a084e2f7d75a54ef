/*
 * Counts the press first and then opens the store. The link is kept as configured and turned into
 * an address at each press, so dumpFields shows the configured form.
 */
#include "screens/b_go_rate.h"

#include <nlohmann/json.hpp>

#include "engine/config.h"
#include "engine/engine.h"
#include "mode/variants.h"
#include "screens/restart_rules.h"

namespace screens {

B_GO_Rate::B_GO_Rate() : ANDROID_RATE_URL(eng::appConfig("link.store")) {}

void B_GO_Rate::onButtonClick() {
  ratePushCount = countPress(engine().settings(), mode::keys::RateCount);
  engine().openUrl(engine().linkAddress(ANDROID_RATE_URL));
}

void B_GO_Rate::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["ANDROID_RATE_URL"] = ANDROID_RATE_URL;
  out["ratePushCount"] = ratePushCount;
}

}  // namespace screens
