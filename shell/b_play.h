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

  // The save-file name and save-date key of this button's variant at the
  // chosen difficulty (the flags tested Classic, Hard, Easy); both empty
  // without a difficulty or on an object that is no play button.
  struct SaveNames {
    std::string file;
    std::string dateKey;
  };
  SaveNames chosenSave() const;
  // Whether a click now would offer to resume: the chosen save file exists and
  // its save-date key still holds its last-write time. The click and the start
  // screen's continue mark both ask this, so the mark never promises a prompt
  // that the button would not give.
  bool resumeOffered() const;

  void awake() override;
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;
};

}  // namespace shell
