#pragma once
// The start screen's controller: first-launch clean-up, the launch defaults
// (sound off, Classic) during the first visit after launch, the consent steps
// and the resume prompt's question.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"

namespace ads {
class AdController;
}

namespace mode {
class GameMode;
}

namespace shell {

class AgeController;

class StartGameController : public eng::Component {
 public:
  // Below this many seconds of real time since launch, the start screen counts
  // as the first visit after launch.
  static constexpr double kLaunchWindowSeconds = 20.0;

  eng::Ref<AgeController> ageController;
  eng::Ref<ads::AdController> adController;
  eng::Ref<mode::GameMode> gameMode;

  // Set by the screen's builder.
  eng::Ref<eng::Object> Start_Game_Terms_Menu;
  eng::Ref<eng::Object> Mode_Menu;
  eng::Ref<eng::Object> Load_Game_Menu;
  eng::Ref<eng::TextLabel> Load_Game_Text;
  // The difficulty button's caption, kept showing the chosen difficulty.
  eng::Ref<eng::TextLabel> Mode_Button_Text;

  // Screen built: finds the collaborators, then the agreement check.
  void awake() override;
  // First frame: clean-up, advertising, sound, flags, difficulty, age, in that order.
  void start() override;
  // Every frame: the back key, and the difficulty button's caption.
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

  void Check_Agreement_On_Start();
  void Check_Old_SavedFiles();
  void Initialize_AppId_InStart();
  void Initialize_AppId_InAgreement();
  void Initialize_Sound_InStart();
  void Initialize_GameMode_Classic_Easy_Hard_InStart();
  void Check_Age_On_Start();
  // Sets the resume question from the flags; no game or no difficulty keeps it.
  void Assign_Load_Game_String();
  // The difficulty menu closed, its marker back at its waiting place.
  void Close_Mode_Menu();
  // The back key (Escape; a pad's B, Start or Back): closes the resume prompt
  // or the difficulty menu, whichever is up. Closing the prompt is not its
  // "no": nothing is opened or stored, and the choice the play button made is
  // undone. False when neither was up.
  bool Back_Pressed();

  // Opens a game screen; one not registered yet is logged and the start screen stays.
  bool Open_Game_Screen(const std::string& screenName);
  // The player's levels given at launch, once the terms are agreed: played as
  // Play_Custom_Levels does. False when none wait.
  bool Open_Levels_After_Terms();
  // The player's levels chosen (mode::customLevels): a stored game of them is
  // offered on the resume prompt as a built-in game's is; without one Breaker
  // opens on them afresh. False when none are chosen or nothing opened.
  bool Play_Custom_Levels();

  // LoadGame_bool (kept in mode/, below the games that clear it), as dumped here.
  static nlohmann::json flagsJson();

 private:
  bool firstVisitAfterLaunch() const;
  eng::Routine Initialize_AppId_Coroutine();
  eng::RoutineHandle appIdRoutine_;
};

// Shows or hides an object that may be empty.
void setShown(const eng::Ref<eng::Object>& obj, bool shown);
bool isShown(const eng::Ref<eng::Object>& obj);

}  // namespace shell
