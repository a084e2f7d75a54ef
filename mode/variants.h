#pragma once
// The five variants and their stored names: play buttons, screens, best-score
// keys, the fifteen save files and save-date keys, difficulty labels. Every
// screen reads these names from here.

#include <array>
#include <string>

#include "mode/difficulty.h"

namespace mode {

enum class Variant { VorovUvMatch3, Block, BlockBomb, BlockMatch3, Breaker };

struct VariantInfo {
  Variant variant;
  const char* playButton;  // object name of its play button on "MainMenu"
  const char* screen;      // screen the play button opens
  const char* bestScoreKey;
  std::array<const char*, 3> saveFile;  // by Difficulty: Classic, Easy, Hard
  std::array<const char*, 3> saveDateKey;
  std::array<const char*, 3> resumeText;  // the resume prompt's question
  const char* title;                      // its name as the screens show it
};

const std::array<VariantInfo, 5>& variantTable();
const VariantInfo& variantInfo(Variant v);
const char* difficultyLabel(Difficulty d);  // "CLASSIC", "EASY", "HARD"
// The names replays are kept under: "vorovuv", "block", "block-bomb",
// "block-match3", "breaker"; "classic", "easy", "hard".
const char* replayName(Variant v);
const char* replayName(Difficulty d);
// "BLOCK BOMB · HARD": the game and difficulty the flags name; only the game
// without a difficulty flag, empty without a game flag.
std::string currentTitle();

// The variant the process-wide flags name: the game flags tested VorovUv, Block,
// Breaker (Block's flavours Match3 before Bomb). False when no game flag is set;
// the difficulty is mode/difficulty.h's currentDifficulty.
bool currentVariant(Variant& v);

// The start screen, and the screen of the player's own Breaker levels that
// its "MY LEVELS" button opens.
inline constexpr const char* kStartScreenName = "MainMenu";
inline constexpr const char* kBreakerLevelsScreenName = "BreakerLevels";

// Stored-settings keys besides the per-variant ones.
namespace keys {
inline constexpr const char* ScoreTmp = "ScoreTmp";
inline constexpr const char* AgreeCount = "AgreeCount_01";
inline constexpr const char* AgreeDate = "AgreeDate_01";
inline constexpr const char* PlayerAge = "PlayerAge";
inline constexpr const char* CheckOldSavedFiles = "CheckOldSavedFiles_01";
inline constexpr const char* RetryPushCount = "RetryPushCount";
inline constexpr const char* RateCount = "RateCount";
}  // namespace keys

}  // namespace mode
