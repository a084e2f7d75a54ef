#pragma once
// The Block save file as plain data: the fields in file order, a writer and a
// reader that checks everything before the game touches its scene. No engine
// objects, so the reader can be fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save_codec.h"

namespace block {

struct SavedCell {
  int32_t minoIndex = 0;
  float x = 0, y = 0, z = 0;  // within the board group, which sits at the world origin
  bool operator==(const SavedCell&) const = default;
};

struct SavedPiece {
  std::string name;             // template name, e.g. "BL_Tet_O"
  float x = 0, y = 0, z = 0;    // within the offer group, which sits at the world origin
  float angle = 0;              // degrees about z, 0 <= angle < 360
  std::vector<int32_t> colors;  // one per cell, in child order; the count comes from the template
  bool operator==(const SavedPiece&) const = default;
};

struct SavedBomb {
  int32_t value = 0;
  float x = 0, y = 0, z = 0;  // world position
  bool operator==(const SavedBomb&) const = default;
};

struct SavedGame {
  int32_t score = 0;
  int32_t bombCounter = 0;  // placements since the last bomb was due
  std::vector<SavedCell> cells;
  std::vector<SavedPiece> pieces;
  std::vector<SavedBomb> bombs;
  bool operator==(const SavedGame&) const = default;
};

// What a file may hold: the board's size and the number of cell pictures.
struct SaveLimits {
  int gridWidth = 10;
  int gridHeight = 10;
  int colorCount = 10;
};

// Fields in file order; the writer's bytes() are the whole file.
eng::SaveWriter encodeSavedGame(const SavedGame& game);

// Reads a whole file's bytes. On damage (too short, a count larger than the
// file, an unknown piece name, a cell or bomb off the board, two cells on one
// place, a colour outside the picture list, a position that is not a finite
// number, an angle outside 0 to 360, a negative or runaway score, a bomb value
// below 1, a bomb counter outside 0 to 4) returns nullopt and says why in error.
std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes,
                                         const SaveLimits& limits, std::string& error);

}  // namespace block
