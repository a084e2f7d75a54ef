#pragma once
// The rules the game-over screen's retry and the rate screen's close button share:
// the game-flag repair and the screen that replays the game the flags name. Each
// button keeps its own Check_Error_Global_Game_Mode and Choose_Game_For_Restart
// over these.

namespace screens {

// None or all three game flags set: plain Block (Block true; VorovUv, Breaker,
// Bomb and Match3 false). Any other combination, and the difficulty, are kept.
void repairGameFlags();

// The game screen of the first game flag set, tested VorovUv, Block, Breaker;
// nullptr when none is set.
const char* restartScreenName();

}  // namespace screens
