/*
 * Finds the screen's AgeController on awake and passes each click to its CheckEnteredAge.
 */
#include "shell/b_age_ok.h"

#include "engine/screen.h"
#include "shell/age_controller.h"

namespace shell {

void B_Age_Ok::awake() {
  ageController = screen().findComponent<AgeController>();
}

void B_Age_Ok::onButtonClick() {
  if (ageController) ageController->CheckEnteredAge();
}

}  // namespace shell
