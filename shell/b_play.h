#pragma once
// The five play buttons: set the variant's flags by the button's object name,
// offer to resume a save file that is still the one the game wrote, else open
// the game screen.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/push_button.h"
#include "engine/ref.h"

namespace mode {
class GameMode;
}

namespace shell {

class StartGameController;

class B_Play : public eng::PushButton {
 public:
  std::string saveFile_Name_String;  // chosen on click
  std::string saveFile_Date_String;  // the save-date key, chosen on click
  std::string loadSceneName_String;  // the screen to open
  eng::Ref<StartGameController> startGameController;
  eng::Ref<mode::GameMode> gameMode;

  void awake() override;
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;

 private:
  // True when the save file exists and its last-write time still matches the
  // text stored under the save-date key.
  bool savedGameMatches() const;
};

}  // namespace shell
