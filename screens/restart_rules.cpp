/*
 * Holds the press counting and game-flag rules as free functions over the settings and the global
 * mode flags.
 */
#include "screens/restart_rules.h"

#include <limits>

#include "engine/settings.h"
#include "mode/game_mode.h"

namespace screens {

int32_t countPress(eng::Settings& settings, const std::string& key) {
  const int32_t stored = settings.getInt(key);
  // The limit is tested before adding, because signed overflow is undefined in C++.
  const int32_t counted = stored == std::numeric_limits<int32_t>::max() ? stored : stored + 1;
  settings.setInt(key, counted);
  return counted;
}

void repairGameFlags() {
  using mode::GameMode;
  const bool v = GameMode::Global_VorovUv_Game_Bool;
  const bool b = GameMode::Global_Block_Game_Bool;
  const bool k = GameMode::Global_Breaker_Game_Bool;
  // Two flags set together pass unchanged, and the order of tests settles them: with Block and
  // Breaker both set, restartScreenName gives "BlockGame".
  if ((!v && !b && !k) || (v && b && k)) {
    GameMode::Global_VorovUv_Game_Bool = false;
    GameMode::Global_Block_Game_Bool = true;
    GameMode::Global_Breaker_Game_Bool = false;
    GameMode::Global_Block_Bomb_Game_Bool = false;
    GameMode::Global_Match3_Bool = false;
  }
}

const char* restartScreenName() {
  using mode::GameMode;
  if (GameMode::Global_VorovUv_Game_Bool) return "VorovUvGame";
  if (GameMode::Global_Block_Game_Bool) return "BlockGame";
  if (GameMode::Global_Breaker_Game_Bool) return "BreakerGame";
  return nullptr;
}

}  // namespace screens
