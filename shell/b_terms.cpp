/*
 * Routes clicks by object name: some buttons open a configured link after a check, another records
 * the agreement. The addresses are read from the configuration when the button is constructed.
 * Agreeing stores the count and the date first, so both are kept even on a screen without a
 * StartGameController, which otherwise takes over the next steps.
 */
#include "shell/b_terms.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/config.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/variants.h"
#include "shell/start_game_controller.h"

namespace shell {

namespace keys = mode::keys;

namespace {
constexpr size_t kMaxLinkLength = 2048;
}  // namespace

B_Terms::B_Terms()
    : POLICY_APP_URL(eng::appConfig("link.privacyPolicy")),
      POLICY_PARTNER_URL(eng::appConfig("link.partnerData")),
      TERMS_OF_USE_URL(eng::appConfig("link.termsOfUse")) {}

void B_Terms::awake() {
  startGameController = screen().findComponent<StartGameController>();
}

bool B_Terms::isSafeLink(const std::string& url) {
  if (eng::isShippedPage(url)) return true;
  static const std::string kScheme = "https://";
  // The address must go beyond the bare scheme of 8 characters, so lengths from 9 to 2048 pass.
  if (url.size() <= kScheme.size() || url.size() > kMaxLinkLength) return false;
  if (url.compare(0, kScheme.size(), kScheme) != 0) return false;
  // Read as unsigned, non-ASCII bytes fall under c >= 0x7f, so such characters must come
  // percent-encoded; spaces and control characters stop at 0x20.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\')
      return false;
  return true;
}

void B_Terms::openLink(const std::string& url) {
  if (!isSafeLink(url)) {
    engine().log().error("Link refused: \"" + url + "\"");
    return;
  }
  engine().openUrl(engine().linkAddress(url));
}

void B_Terms::onButtonClick() {
  const std::string& name = object().name;
  if (name == "b_privacy_app_gr" || name == "b_privacy_gr")
    openLink(POLICY_APP_URL);
  else if (name == "b_partner_data_gr")
    openLink(POLICY_PARTNER_URL);
  else if (name == "b_terms_of_use_gr")
    openLink(TERMS_OF_USE_URL);
  else if (name == "b_agree_gr")
    agree();
}

void B_Terms::agree() {
  eng::Settings& settings = engine().settings();
  const int32_t count = settings.getInt(keys::AgreeCount);
  // A stored count at the top of the range stays there rather than wrapping.
  termsAgreePushCount = count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
  settings.setInt(keys::AgreeCount, termsAgreePushCount);
  settings.setString(keys::AgreeDate, eng::nowDateTimeText());
  if (!startGameController) return;
  setShown(startGameController->Start_Game_Terms_Menu, false);
  startGameController->Initialize_AppId_InAgreement();
  // A true result ends the agreement here, without the age check.
  if (startGameController->Open_Levels_After_Terms()) return;
  // The age is asked right after the first agreement.
  startGameController->Check_Age_On_Start();
}

void B_Terms::dumpFields(nlohmann::json& out) const {
  eng::PushButton::dumpFields(out);
  out["termsAgreePushCount"] = termsAgreePushCount;
}

}  // namespace shell
