#pragma once
// The age menu's OK button: the same check as Return in the age field, for
// players without a keyboard.

#include "engine/push_button.h"
#include "engine/ref.h"

namespace shell {

class AgeController;

class B_Age_Ok : public eng::PushButton {
 public:
  eng::Ref<AgeController> ageController;

  void awake() override;

 protected:
  void onButtonClick() override;
};

}  // namespace shell
