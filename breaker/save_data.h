#pragma once
// The Breaker save file as plain data: three 32-bit little-endian integers,
// written when a level is completed and describing the start of the next one.
// No engine objects, so the reader can be fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save_codec.h"

namespace breaker {

struct SavedGame {
  int32_t CurrentLevel = 1;  // the level to play on resume
  int32_t Breaker_Score = 0;
  int32_t Breaker_LivesCount = 3;  // counting the ball in play
  bool operator==(const SavedGame&) const = default;
};

inline constexpr size_t kSaveFileBytes = 12;
// No game reaches this many spare lives; more is a damaged file.
inline constexpr int32_t kMaxSavedLives = 1000;
// The score never passes this (every gain stops there); more is a damaged file.
inline constexpr int32_t kMaxScore = 1'000'000'000;

// Fields in file order; the writer's bytes() are the whole file.
eng::SaveWriter encodeSavedGame(const SavedGame& game);

// Reads a whole file's bytes. lastLevel is the last playable level of the level
// resource. On damage (not exactly 12 bytes, a level outside 1 to lastLevel, a
// score outside 0 to kMaxScore, lives outside 1 to kMaxSavedLives) returns nullopt and says
// why in error.
std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes, int32_t lastLevel,
                                         std::string& error);

}  // namespace breaker
