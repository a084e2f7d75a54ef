/*
 * Turns a click on a play button into the variant's flags, its save names and then either the
 * resume menu or the game screen. The object's name picks a row of the variant table, and the
 * chosen difficulty picks the save within that row. The flags are set before either way out, so
 * they already stand while the resume menu is open.
 */
#include "shell/b_play.h"

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/save_date.h"
#include "mode/variants.h"
#include "shell/start_game_controller.h"

namespace shell {

using mode::currentDifficulty;
using mode::Difficulty;
using mode::GameMode;
using mode::Variant;
using mode::VariantInfo;
using mode::variantTable;

namespace {

const VariantInfo* variantOfButton(const std::string& objectName) {
  for (const VariantInfo& info : variantTable())
    if (objectName == info.playButton) return &info;
  return nullptr;
}

void setVariantFlags(Variant v) {
  switch (v) {
    case Variant::VorovUvMatch3:
      GameMode::Set_VorovUv_Game_Global_State();
      break;
    case Variant::Block:
    case Variant::BlockBomb:
    case Variant::BlockMatch3:
      GameMode::Set_Block_Game_Global_State();
      break;
    case Variant::Breaker:
      GameMode::Set_Breaker_Game_Global_State();
      break;
  }
  // Both are assigned on every path, so a true left by an earlier choice is cleared: Block after
  // BlockBomb sets both to false.
  GameMode::Global_Block_Bomb_Game_Bool = v == Variant::BlockBomb;
  GameMode::Global_Match3_Bool = v == Variant::VorovUvMatch3 || v == Variant::BlockMatch3;
}

}  // namespace

void B_Play::awake() {
  startGameController = screen().findComponent<StartGameController>();
  gameMode = screen().findComponent<GameMode>();
}

B_Play::SaveNames B_Play::chosenSave() const {
  const VariantInfo* info = variantOfButton(object().name);
  Difficulty d;
  if (!info || !currentDifficulty(d)) return {};
  // The enum value is the array index, so the order of Difficulty must match the order of saveFile
  // and saveDateKey in the table.
  const auto i = static_cast<size_t>(d);
  return {info->saveFile[i], info->saveDateKey[i]};
}

bool B_Play::resumeOffered() const {
  const SaveNames names = chosenSave();
  if (names.file.empty()) return false;
  const eng::DataFolder& data = engine().data();
  return mode::saveDateMatches(data, engine().settings(), data.path(names.file), names.dateKey);
}

void B_Play::onButtonClick() {
  const VariantInfo* info = variantOfButton(object().name);
  if (!info) return;
  setVariantFlags(info->variant);
  loadSceneName_String = info->screen;
  const SaveNames names = chosenSave();
  saveFile_Name_String = names.file;
  saveFile_Date_String = names.dateKey;
  // Without a controller there is no menu to show, so even a matching save leads on to opening the
  // game screen directly.
  if (resumeOffered() && startGameController) {
    startGameController->Assign_Load_Game_String();
    setShown(startGameController->Load_Game_Menu, true);
    return;
  }
  mode::LoadGame_bool = false;
  if (startGameController)
    startGameController->Open_Game_Screen(loadSceneName_String);
  else
    engine().loadScreen(loadSceneName_String);
}

void B_Play::dumpFields(nlohmann::json& out) const {
  eng::PushButton::dumpFields(out);
  out["saveFile_Name_String"] = saveFile_Name_String;
  out["saveFile_Date_String"] = saveFile_Date_String;
  out["loadSceneName_String"] = loadSceneName_String;
}

}  // namespace shell
