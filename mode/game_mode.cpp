/*
 * Turns the shared flags on and off and reads them back as one difficulty. The three game setters
 * switch one game on and the other two off, but leave the Bomb and Match3 flavours as they stand,
 * so a flavour set earlier carries over until Set_All_Global_GameModes_To_False or a direct write
 * clears it. Changing a difficulty flag does not move the marker; that takes a later call to
 * Marker_Move_to_Mode_Position.
 */
#include "mode/game_mode.h"

#include "mode/custom_levels.h"

#include <nlohmann/json.hpp>

namespace mode {

void GameMode::Set_All_Global_GameModes_To_False() {
  Global_VorovUv_Game_Bool = Global_Block_Game_Bool = Global_Breaker_Game_Bool = false;
  Global_Block_Bomb_Game_Bool = Global_Match3_Bool = false;
}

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

void GameMode::Set_Difficulty_State(Difficulty d) {
  Global_Classic_Bool = d == Difficulty::Classic;
  Global_Easy_Bool = d == Difficulty::Easy;
  Global_Hard_Bool = d == Difficulty::Hard;
}

void GameMode::Set_Classic_State() {
  Set_Difficulty_State(Difficulty::Classic);
}

void GameMode::Set_Easy_State() {
  Set_Difficulty_State(Difficulty::Easy);
}

void GameMode::Set_Hard_State() {
  Set_Difficulty_State(Difficulty::Hard);
}

void GameMode::Check_Error_Game_Mode_Classic_Easy_Hard() {
  const bool none = !Global_Classic_Bool && !Global_Easy_Bool && !Global_Hard_Bool;
  const bool all = Global_Classic_Bool && Global_Easy_Bool && Global_Hard_Bool;
  // Two flags set pass through unchanged: with Easy and Hard both true, none and all are false,
  // and currentDifficulty then reads Hard.
  if (none || all) Set_Classic_State();
}

void GameMode::Marker_Move_to_Spawn_Position() {
  if (GameMode_marker) GameMode_marker->setPosition(Marker_Position_Spawn);
}

void GameMode::Marker_Move_to_Mode_Position() {
  Difficulty d;
  // currentDifficulty leaves d unwritten when it returns false, so this return must come before
  // the switch reads d.
  if (!GameMode_marker || !currentDifficulty(d)) return;
  switch (d) {
    case Difficulty::Classic:
      GameMode_marker->setPosition(Marker_Position_Classic);
      break;
    case Difficulty::Easy:
      GameMode_marker->setPosition(Marker_Position_Easy);
      break;
    case Difficulty::Hard:
      GameMode_marker->setPosition(Marker_Position_Hard);
      break;
  }
}

bool currentDifficulty(Difficulty& d) {
  // Tested Classic, Hard, Easy: when several flags are set, the first in that order wins.
  if (GameMode::Global_Classic_Bool)
    d = Difficulty::Classic;
  else if (GameMode::Global_Hard_Bool)
    d = Difficulty::Hard;
  else if (GameMode::Global_Easy_Bool)
    d = Difficulty::Easy;
  else
    return false;
  return true;
}

void GameMode::resetProcessState() {
  Set_All_Global_GameModes_To_False();
  // The call above keeps the difficulty, so its three flags are cleared here.
  Global_Classic_Bool = Global_Easy_Bool = Global_Hard_Bool = false;
  clearCustomLevels();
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
