/*
 * Sets and repairs the static flags that say which game, flavour and difficulty is chosen. Each
 * setter raises one flag and lowers its rivals in the same group, so game and difficulty can be
 * chosen in either order. The variant lookups read these flags later, when a game screen starts.
 */
#include "mode/game_mode.h"

#include <nlohmann/json.hpp>

namespace mode {

void GameMode::Set_All_Global_GameModes_To_False() {
  Global_VorovUv_Game_Bool = Global_Block_Game_Bool = Global_Breaker_Game_Bool = false;
  Global_Block_Bomb_Game_Bool = Global_Match3_Bool = false;
}

// The flavour flags for bomb and match3 are left as they are here and in the two setters below;
// only Set_All_Global_GameModes_To_False and resetProcessState clear them in this class.
void GameMode::Set_VorovUv_Game_Global_State() {
  Global_VorovUv_Game_Bool = true;
  Global_Block_Game_Bool = Global_Breaker_Game_Bool = false;
}

void GameMode::Set_Block_Game_Global_State() {
  Global_Block_Game_Bool = true;
  Global_VorovUv_Game_Bool = Global_Breaker_Game_Bool = false;
}

void GameMode::Set_Breaker_Game_Global_State() {
  Global_Breaker_Game_Bool = true;
  Global_VorovUv_Game_Bool = Global_Block_Game_Bool = false;
}

void GameMode::Set_Classic_State() {
  Global_Classic_Bool = true;
  Global_Easy_Bool = Global_Hard_Bool = false;
}

void GameMode::Set_Easy_State() {
  Global_Easy_Bool = true;
  Global_Classic_Bool = Global_Hard_Bool = false;
}

void GameMode::Set_Hard_State() {
  Global_Hard_Bool = true;
  Global_Classic_Bool = Global_Easy_Bool = false;
}

// Two flags set at once pass unrepaired; currentDifficulty then settles it by its own order of
// tests.
void GameMode::Check_Error_Game_Mode_Classic_Easy_Hard() {
  const bool none = !Global_Classic_Bool && !Global_Easy_Bool && !Global_Hard_Bool;
  const bool all = Global_Classic_Bool && Global_Easy_Bool && Global_Hard_Bool;
  if (none || all) Set_Classic_State();
}

void GameMode::Marker_Move_to_Spawn_Position() {
  if (GameMode_marker) GameMode_marker->setPosition(Marker_Position_Spawn);
}

// The tests are not exclusive, so the last set flag wins: Easy and Hard together leave the marker
// at Hard. With no flag set it stays where it is.
void GameMode::Marker_Move_to_Mode_Position() {
  if (!GameMode_marker) return;
  if (Global_Classic_Bool) GameMode_marker->setPosition(Marker_Position_Classic);
  if (Global_Easy_Bool) GameMode_marker->setPosition(Marker_Position_Easy);
  if (Global_Hard_Bool) GameMode_marker->setPosition(Marker_Position_Hard);
}

void GameMode::resetProcessState() {
  Set_All_Global_GameModes_To_False();
  Global_Classic_Bool = Global_Easy_Bool = Global_Hard_Bool = false;
}

nlohmann::json GameMode::flagsJson() {
  return {{"Global_VorovUv_Game_Bool", Global_VorovUv_Game_Bool},
          {"Global_Block_Game_Bool", Global_Block_Game_Bool},
          {"Global_Breaker_Game_Bool", Global_Breaker_Game_Bool},
          {"Global_Block_Bomb_Game_Bool", Global_Block_Bomb_Game_Bool},
          {"Global_Match3_Bool", Global_Match3_Bool},
          {"Global_Classic_Bool", Global_Classic_Bool},
          {"Global_Easy_Bool", Global_Easy_Bool},
          {"Global_Hard_Bool", Global_Hard_Bool}};
}

void GameMode::dumpFields(nlohmann::json& out) const {
  out = flagsJson();
}

}  // namespace mode
