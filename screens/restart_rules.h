#pragma once
// The rules the game-over screen's retry and the rate screen's close button share:
// the game-flag repair and the screen that replays the game the flags name; and
// the press counting of the game-over and rate buttons. Each
// button keeps its own Check_Error_Global_Game_Mode and Choose_Game_For_Restart
// over these.

#include <cstdint>
#include <string>

namespace eng {
class Settings;
}

namespace screens {

// Reads the press counter under key (0 when absent), adds one press, writes the
// result back and returns it. The stored value comes from the settings file, so
// a counter already at the integer limit stays there instead of wrapping.
int32_t countPress(eng::Settings& settings, const std::string& key);

// None or all three game flags set: plain Block (Block true; VorovUv, Breaker,
// Bomb and Match3 false). Any other combination, and the difficulty, are kept.
void repairGameFlags();

// The game screen of the first game flag set, tested VorovUv, Block, Breaker;
// nullptr when none is set.
const char* restartScreenName();

}  // namespace screens
