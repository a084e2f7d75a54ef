/*
 * Runs the age menu from typed text to stored setting. Return in the field, or a call from
 * outside, runs CheckEnteredAge; it shows the warning for refused text, or saves the age and
 * starts a short routine that hides the menu. The field's focus follows the menu's shown state,
 * checked on every update and right after the menu is shown or hidden here.
 */
#include "shell/age_controller.h"

#include "shell/age_text.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/variants.h"
#include "shell/start_game_controller.h"

namespace shell {

namespace keys = mode::keys;

std::optional<int32_t> AgeController::parseAge(const std::string& text) {
  return parseAgeText(text);
}

void AgeController::awake() {
  if (TextInputField* field = AgeMenu_InputField.get()) {
    field->onSubmit = [this] { CheckEnteredAge(); };
    field->onSelect = [this] { CheckInputFieldIsActive(); };
    // The warning was about the text that was there; new typing clears it.
    field->onChange = [this] { CheckInputFieldIsActive(); };
  }
}

void AgeController::update() {
  syncFocus();
}

void AgeController::syncFocus() {
  if (TextInputField* field = AgeMenu_InputField.get()) field->setFocus(isShown(AgeMenu));
}

void AgeController::OpenAgeMenu() {
  showWarning(false);
  setShown(AgeMenu, true);
  // Must follow setShown, since the focus is read from the menu's state.
  syncFocus();
}

void AgeController::CheckEnteredAge() {
  const std::string typed = AgeMenu_InputField ? AgeMenu_InputField->text : std::string();
  if (typed.empty()) {
    showWarning(true);
    return;
  }
  const std::optional<int32_t> age = parseAge(typed);
  // Text such as "12a" ends here, and Age keeps its earlier value.
  if (!age) {
    engine().log().info("Age not a whole number: " + typed);
    showWarning(true);
    return;
  }
  // Age takes the number before the range test, so after a refused 120 it holds 120 while the
  // stored setting is untouched.
  Age = *age;
  if (Age < kMinAge || Age > kMaxAge) {
    showWarning(true);
    return;
  }
  showWarning(false);
  engine().log().info("AGE = " + std::to_string(Age));
  engine().settings().setInt(keys::PlayerAge, Age);
  // A second confirm within the delay restarts the wait, leaving one pending close.
  closeRoutine_.stop();
  closeRoutine_ = startRoutine(CloseAgeMenu_Coroutine());
}

void AgeController::CheckInputFieldIsActive() {
  showWarning(false);
}

void AgeController::showWarning(bool shown) {
  if (AgeMenu_WarningText) AgeMenu_WarningText->object().setActive(shown);
}

eng::Routine AgeController::CloseAgeMenu_Coroutine() {
  co_await eng::seconds(kCloseDelaySeconds);
  setShown(AgeMenu, false);
  syncFocus();
}

void AgeController::dumpFields(nlohmann::json& out) const {
  out["Age"] = Age;
  out["AgeMenu"] = isShown(AgeMenu);
  out["AgeMenu_InputField"] = AgeMenu_InputField ? AgeMenu_InputField->text : std::string();
  out["AgeMenu_WarningText"] = AgeMenu_WarningText && AgeMenu_WarningText->object().activeSelf();
}

}  // namespace shell
