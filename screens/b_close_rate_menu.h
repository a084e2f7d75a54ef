#pragma once
// The rate screen's close button: goes ahead with the retry that the rate prompt
// interrupted, replaying the variant and difficulty the flags still name.
// Neither counter changes.

#include "engine/push_button.h"

namespace screens {

class B_Close_RateMenu : public eng::PushButton {
 public:
  void Check_Error_Global_Game_Mode();
  void Choose_Game_For_Restart();

 protected:
  void onButtonClick() override;
};

}  // namespace screens
