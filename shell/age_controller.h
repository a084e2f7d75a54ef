#pragma once
// The age menu: asks the player's age once the terms are agreed, checks it
// and stores a value from 3 to 99 under "PlayerAge".

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "shell/text_input_field.h"

namespace shell {

class AgeController : public eng::Component {
 public:
  static constexpr int kMinAge = 3;
  static constexpr int kMaxAge = 99;
  static constexpr double kCloseDelaySeconds = 0.5;

  eng::Ref<eng::Object> AgeMenu;
  eng::Ref<TextInputField> AgeMenu_InputField;
  int32_t Age = 0;
  eng::Ref<eng::TextLabel> AgeMenu_WarningText;

  // Binds the field: Return checks the age, a tap or new typing hides the warning.
  void awake() override;
  // Keeps the field focused exactly while the menu is open.
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

  // Shows the menu with the field focused and the warning hidden.
  void OpenAgeMenu();
  // Checks the typed age; a valid one is stored and the menu closes 0.5 s later.
  void CheckEnteredAge();
  void CheckInputFieldIsActive();

  // A whole number written in decimal digits only, within int range; nullopt otherwise.
  static std::optional<int32_t> parseAge(const std::string& text);

 private:
  void showWarning(bool shown);
  void syncFocus();
  eng::Routine CloseAgeMenu_Coroutine();
  eng::RoutineHandle closeRoutine_;
};

}  // namespace shell
