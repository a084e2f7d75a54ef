/*
 * Turns the process-wide game and difficulty flags into what a starting game controller needs.
 */
#include "gamekit/start.h"

#include "engine/engine.h"

namespace gamekit {

void enterGame(void (*setGame)(), bool alwaysMatch3) {
  setGame();
  if (alwaysMatch3) mode::GameMode::Global_Match3_Bool = true;
  mode::GameMode::Check_Error_Game_Mode_Classic_Easy_Hard();
}

StartAttributes startAttributes(eng::Engine& engine, mode::Variant v) {
  // Classic is the fallback: currentDifficulty leaves d untouched when no difficulty flag is set.
  mode::Difficulty d = mode::Difficulty::Classic;
  mode::currentDifficulty(d);  // repaired when the screen was created
  engine.settings().setInt(mode::keys::ScoreTmp, 0);
  return {v, d, mode::variantInfo(v).bestScoreKey, SaveSlot::of(engine, v, d),
          mode::difficultyLabel(d)};
}

}  // namespace gamekit
