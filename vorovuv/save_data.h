#pragma once
// The VorovUv save file as plain data: the fields in file order, a writer and a
// reader that checks everything before the game touches its scene. No engine
// objects, so the reader can be fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save_codec.h"

namespace vorovuv {

struct SavedCell {
  int32_t minoIndex = 0;
  float x = 0, y = 0, z = 0;  // position in the stack group, which sits at the world origin
  bool operator==(const SavedCell&) const = default;
};

struct SavedGame {
  int32_t score = 0;
  int32_t scoreCount = 0;
  int32_t level = 1;
  int32_t speed = 1;
  std::vector<SavedCell> cells;
  std::string previewName;  // template name without "(Clone)"
  std::vector<int32_t> previewColors;
  std::string pieceName;
  std::vector<int32_t> pieceColors;
  bool operator==(const SavedGame&) const = default;
};

// What a file may hold: the well's size and the number of cell pictures.
struct SaveLimits {
  int gridWidth = 10;
  int gridHeight = 14;
  int colorCount = 9;
};

// Fields in file order; the writer's bytes() are the whole file.
eng::SaveWriter encodeSavedGame(const SavedGame& game);

// Reads a whole file's bytes. On damage (too short, a count larger than the
// file, a cell off the well or two on one place, an unknown template, a colour
// outside the picture list, a negative score, a level below 1, a speed outside
// 1 to 10, a counter near the int32 limit) returns nullopt and says why in error.
std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes,
                                         const SaveLimits& limits, std::string& error);

}  // namespace vorovuv
