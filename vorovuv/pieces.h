#pragma once
// The VorovUv pieces as plain data: the cells of every template, which shapes
// each difficulty offers, and where a piece stands in the well and in the
// preview. No engine types, so the save-file reader can use it on its own.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorovuv {

inline constexpr const char* kPiecePathPrefix = "prefab/BL_CLR_Tetromino/";
inline constexpr const char* kStackCellName = "block_pole";

struct CellOffset {
  int x, y;
};

struct PieceShape {
  const char* name;
  std::vector<CellOffset> cells;  // whole-unit offsets from the piece's origin, in child order
};

// Every piece template, including the ones only the positioning tables name.
const std::vector<PieceShape>& pieceShapes();
// The shape of a template name (without "(Clone)"), or nullptr.
const PieceShape* findPieceShape(std::string_view name);
// Cells of a template, or -1 for an unknown name.
int pieceCellCount(std::string_view name);

// The names a difficulty draws from; row r of the table is index r - 1.
std::span<const char* const> classicPieces();
std::span<const char* const> easyPieces();
std::span<const char* const> hardPieces();

struct Offset2 {
  float x, y;
};
// Added to the base spawn position; false when the name keeps its position.
bool fallingOffset(std::string_view name, Offset2& out);
// Added to the preview piece's local position; false for no offset.
bool previewOffset(std::string_view name, Offset2& out);

// "(Clone)" removed, as names are compared and saved.
std::string withoutClone(std::string name);

}  // namespace vorovuv
