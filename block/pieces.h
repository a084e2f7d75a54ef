#pragma once
// Block's pieces as plain data: the cells of every template, the piece tables
// each variant and difficulty draws from, and the nudge that centres a piece in
// its slot. No engine types, so the save-file reader can use it on its own.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mode/difficulty.h"

namespace block {

inline constexpr const char* kPiecePathPrefix = "prefab/BL_CLR_Tetromino/";
inline constexpr const char* kBoardCellName = "block_pole";
// VorovUv registers most piece names (and the board cell's) under the shared
// prefix with its own content, so Block's copies live one folder deeper. The
// names themselves, which the save file stores, are the shared ones.
inline constexpr const char* kBlockTemplatePrefix = "prefab/BL_CLR_Tetromino/Block/";

struct CellOffset {
  int x, y;
};

struct PieceShape {
  const char* name;
  std::vector<CellOffset> cells;  // whole-unit offsets from the origin, in child order
};

// The eighteen piece templates.
const std::vector<PieceShape>& pieceShapes();
const PieceShape* findPieceShape(std::string_view name);

// Where Block makes a piece or board cell of that template name from.
std::string templatePath(std::string_view name);

// The piece tables: the column a variant and difficulty draws from. Row r of
// the table is index r - 1; the draw takes r from 1 up to the column's limit.
enum class OfferColumn {
  BlockClassic,
  BlockEasy,
  BlockHard,
  BombHard,
  Match3Classic,
  Match3Easy,
  Match3Hard
};
// Match3 before Bomb before plain; Block and Bomb share Classic and Easy.
OfferColumn offerColumn(bool match3, bool bomb, mode::Difficulty d);
std::span<const char* const> offerRows(OfferColumn c);

struct Offset2 {
  float x, y;
};
// Offset that centres a half-size piece of that name in its slot at a rotation
// of 0, 90, 180 or 270 degrees (a full turn counts as 0); false for none.
bool centringOffset(std::string_view name, float rotationDegrees, Offset2& out);

}  // namespace block
