#include "shell/start_game_controller.h"

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "engine/ad_sdk.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "shell/age_controller.h"
#include "sound/sound_controller.h"

namespace shell {

using mode::currentDifficulty;
using mode::currentVariant;
using mode::Difficulty;
using mode::difficultyLabel;
using mode::GameMode;
using mode::Variant;
using mode::variantInfo;
namespace keys = mode::keys;

void setShown(const eng::Ref<eng::Object>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}

bool isShown(const eng::Ref<eng::Object>& obj) {
  return obj && obj->activeInHierarchy();
}

void StartGameController::awake() {
  ageController = screen().findComponent<AgeController>();
  adController = screen().findComponent<ads::AdController>();
  gameMode = screen().findComponent<GameMode>();
  Check_Agreement_On_Start();
}

void StartGameController::start() {
  Check_Old_SavedFiles();
  Initialize_AppId_InStart();
  Initialize_Sound_InStart();
  GameMode::Set_All_Global_GameModes_To_False();
  // Back on the start screen the built-in games are played again, unless the
  // player's levels wait for the terms to be agreed or for the resume question.
  const mode::CustomLevels* custom = mode::customLevels();
  const bool offerResume = custom && custom->offerResume;
  if (custom && !custom->afterTerms && !offerResume) mode::clearCustomLevels();
  Initialize_GameMode_Classic_Easy_Hard_InStart();
  Check_Age_On_Start();
  // After the launch defaults, so the difficulty the levels were chosen at holds.
  if (offerResume) Play_Custom_Levels();
}

void StartGameController::update() {
  if (input().keyDown(eng::Key::Escape) || input().keyDown(eng::Key::Back)) Back_Pressed();
  if (!Mode_Button_Text) return;
  Difficulty d;
  // d is only set when currentDifficulty returns true, so it is read on that branch alone; with no
  // difficulty chosen the button shows the Classic label.
  const char* label =
      currentDifficulty(d) ? difficultyLabel(d) : difficultyLabel(Difficulty::Classic);
  Mode_Button_Text->text = std::string("MODE: ") + label;
}

// Goes by the clock and not by a count of visits: any call inside the window counts as the first
// visit.
bool StartGameController::firstVisitAfterLaunch() const {
  return time().realtimeSinceStartup < kLaunchWindowSeconds;
}

void StartGameController::Check_Agreement_On_Start() {
  if (engine().settings().getInt(keys::AgreeCount) == 0) setShown(Start_Game_Terms_Menu, true);
}

void StartGameController::Check_Old_SavedFiles() {
  eng::Settings& settings = engine().settings();
  if (settings.getInt(keys::CheckOldSavedFiles) != 0) return;
  settings.setInt(keys::CheckOldSavedFiles, 1);
  // Only a real first launch cleans up. A settings file that is there, or was
  // there, in any state (damaged, unreadable, a mark of the wrong type) means
  // the files in the data folder may be the player's games.
  if (settings.everStored()) {
    engine().log().info("Old-file clean-up skipped: this profile has stored settings before");
    return;
  }
  // Marked done and written before anything is deleted, so a clean-up that
  // fails part-way is never repeated; without the mark on disk, nothing goes.
  if (!engine().storeSettingsNow()) {
    engine().log().info("Old-file clean-up skipped: its mark could not be stored");
    return;
  }
  std::vector<std::string> own;
  for (const mode::VariantInfo& v : mode::variantTable())
    for (const char* file : v.saveFile) {
      own.emplace_back(file);
      own.push_back(std::string(file) + ".tmp");       // a write cut short
      own.push_back(eng::DataFolder::nextPath(file));  // a newer state not yet in place
    }
  engine().data().removeOwnFiles(own);
}

void StartGameController::Initialize_AppId_InStart() {
  if (firstVisitAfterLaunch() && engine().settings().getInt(keys::AgreeCount) != 0) {
    // Stopping the earlier routine first leaves at most one start-up pending, also when the
    // agreement path starts another.
    appIdRoutine_.stop();
    appIdRoutine_ = startRoutine(Initialize_AppId_Coroutine());
  }
}

bool StartGameController::Open_Levels_After_Terms() {
  const mode::CustomLevels* custom = mode::customLevels();
  return custom && custom->afterTerms && Play_Custom_Levels();
}

bool StartGameController::Play_Custom_Levels() {
  mode::CustomLevels* custom = mode::customLevelsToEdit();
  if (!custom) return false;
  custom->afterTerms = custom->offerResume = false;
  GameMode::Set_Breaker_Game_Global_State();
  GameMode::Set_Difficulty_State(custom->difficulty);
  if (custom->resumeOffered(engine().data(), engine().settings(), custom->difficulty)) {
    Assign_Load_Game_String();
    setShown(Load_Game_Menu, true);
    return true;
  }
  mode::LoadGame_bool = false;
  return Open_Game_Screen(variantInfo(Variant::Breaker).screen);
}

void StartGameController::Initialize_AppId_InAgreement() {
  appIdRoutine_.stop();
  appIdRoutine_ = startRoutine(Initialize_AppId_Coroutine());
}

eng::Routine StartGameController::Initialize_AppId_Coroutine() {
  co_await eng::endOfFrame();
  if (adController) adController->InitializeAppId();
}

void StartGameController::Initialize_Sound_InStart() {
  if (firstVisitAfterLaunch()) sound::SoundController::isSound = false;
}

void StartGameController::Initialize_GameMode_Classic_Easy_Hard_InStart() {
  if (firstVisitAfterLaunch()) GameMode::Set_Classic_State();
}

// Age 0 counts as not given. Without an agreement the question waits, so it does not open on top
// of the terms menu.
void StartGameController::Check_Age_On_Start() {
  const eng::Settings& settings = engine().settings();
  if (settings.getInt(keys::PlayerAge) == 0 && settings.getInt(keys::AgreeCount) != 0 &&
      ageController)
    ageController->OpenAgeMenu();
}

void StartGameController::Assign_Load_Game_String() {
  Variant v;
  Difficulty d;
  if (!Load_Game_Text || !currentVariant(v) || !currentDifficulty(d)) return;
  const mode::CustomLevels* custom = mode::customLevels();
  Load_Game_Text->text = custom && v == Variant::Breaker
                             ? custom->resumeText(d)
                             : variantInfo(v).resumeText[static_cast<size_t>(d)];
}

void StartGameController::Close_Mode_Menu() {
  if (gameMode) gameMode->Marker_Move_to_Spawn_Position();
  setShown(Mode_Menu, false);
}

bool StartGameController::Back_Pressed() {
  if (isShown(Load_Game_Menu)) {
    setShown(Load_Game_Menu, false);
    // Back where the screen was before the play button: no game chosen.
    GameMode::Set_All_Global_GameModes_To_False();
    // Asked about the player's levels: back to the editor they came from, or
    // on to the built-in games.
    const mode::CustomLevels* custom = mode::customLevels();
    if (custom && custom->fromEditor() && Open_Game_Screen(mode::kBreakerLevelsScreenName))
      return true;
    mode::clearCustomLevels();
    return true;
  }
  if (isShown(Mode_Menu)) {
    Close_Mode_Menu();
    return true;
  }
  return false;
}

// On false the current screen stays loaded, so a caller can tell that nothing was opened.
bool StartGameController::Open_Game_Screen(const std::string& screenName) {
  if (!engine().registry().hasScreen(screenName)) {
    engine().log().info("Screen not available: " + screenName);
    return false;
  }
  engine().loadScreen(screenName);
  return true;
}

nlohmann::json StartGameController::flagsJson() {
  return {{"LoadGame_bool", mode::LoadGame_bool}};
}

void StartGameController::dumpFields(nlohmann::json& out) const {
  out["LoadGame_bool"] = mode::LoadGame_bool;
  out["Start_Game_Terms_Menu"] = isShown(Start_Game_Terms_Menu);
  out["Mode_Menu"] = isShown(Mode_Menu);
  out["Load_Game_Menu"] = isShown(Load_Game_Menu);
  out["Load_Game_Text"] = Load_Game_Text ? Load_Game_Text->text : std::string();
  out["isSound"] = sound::SoundController::isSound;
  const eng::AdSdk* sdk = engine().adSdk();
  out["adSdkInitialized"] = sdk && sdk->initialized();
}

}  // namespace shell
