#include "vorovuv/pieces.h"

#include <algorithm>

namespace vorovuv {

namespace {

// The origin of each shape follows from the positioning tables: shapes placed at
// the base stand on row 0 from their origin up (or lie on it), shapes raised by
// one row reach one row below their origin, and the preview offsets move the
// middle of each shape's bounding box onto the preview's origin.
const std::vector<PieceShape> kShapes = {
    {"BL_Tet_J", {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}}},
    {"BL_Tet_L", {{-1, 0}, {0, 0}, {1, 0}, {1, 1}}},
    {"BL_Tet_L_3", {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}},
    {"BL_Tet_O", {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}},
    {"BL_Tet_O_3", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
    {"BL_Tet_S", {{-1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {"BL_Tet_Z", {{-1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {"BL_Tet_T", {{-1, 0}, {0, 0}, {1, 0}, {0, -1}}},
    {"BL_Tet_I_1", {{0, 0}}},
    {"BL_Tet_I_2", {{0, 0}, {1, 0}}},
    {"BL_Tet_I_3", {{-1, 0}, {0, 0}, {1, 0}}},
    {"BL_Tet_I_4", {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
    {"BL_Tet_J_small", {{-1, 0}, {0, 0}, {0, -1}}},
    {"BL_Tet_O_L", {{-1, 0}, {0, 0}, {1, 0}, {0, -1}, {1, -1}}},
    {"BL_Tet_O_J", {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}}},
    {"BL_Tet_J_big", {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}},
    {"BL_Tet_L_big", {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}}},
    {"BL_Tet_L_3_big", {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {0, 0}}},
    {"BL_Tet_S_big", {{-1, -1}, {0, -1}, {0, 0}, {0, 1}, {1, 1}}},
    {"BL_Tet_Z_big", {{-1, 1}, {0, 1}, {0, 0}, {0, -1}, {1, -1}}},
    {"BL_Tet_T_big", {{-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, -1}}},
    {"BL_Tet_U", {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {1, 1}}},
    {"BL_Tet_X", {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}},
};

constexpr std::array<const char*, 10> kClassicRows = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3", "BL_Tet_O",   "BL_Tet_O_3",
    "BL_Tet_I_1", "BL_Tet_I_2", "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_J_small"};
constexpr std::array<const char*, 14> kEasyRows = {
    "BL_Tet_J",   "BL_Tet_L",       "BL_Tet_L_3", "BL_Tet_O",   "BL_Tet_S",
    "BL_Tet_Z",   "BL_Tet_T",       "BL_Tet_I_1", "BL_Tet_I_2", "BL_Tet_I_3",
    "BL_Tet_I_4", "BL_Tet_J_small", "BL_Tet_O_L", "BL_Tet_O_J"};
constexpr std::array<const char*, 20> kHardRows = {
    "BL_Tet_J",     "BL_Tet_L",     "BL_Tet_L_3",     "BL_Tet_O",     "BL_Tet_O_3",
    "BL_Tet_S",     "BL_Tet_Z",     "BL_Tet_T",       "BL_Tet_I_1",   "BL_Tet_I_2",
    "BL_Tet_I_3",   "BL_Tet_I_4",   "BL_Tet_J_small", "BL_Tet_J_big", "BL_Tet_L_big",
    "BL_Tet_S_big", "BL_Tet_Z_big", "BL_Tet_T_big",   "BL_Tet_U",     "BL_Tet_X"};

struct NamedOffset {
  std::vector<const char*> names;
  Offset2 offset;
};

// Spawn position in the well by name, added to the base spawn position.
const std::vector<NamedOffset> kFallingTable = {
    {{"BL_Tet_I_1", "BL_Tet_I_2", "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_L", "BL_Tet_S", "BL_Tet_U",
      "BL_Tet_Z"},
     {0, 0}},
    {{"BL_Tet_J", "BL_Tet_J_big", "BL_Tet_L_3", "BL_Tet_L_3_big", "BL_Tet_L_big", "BL_Tet_O_3",
      "BL_Tet_O_J", "BL_Tet_O_L", "BL_Tet_S_big", "BL_Tet_T", "BL_Tet_T_big", "BL_Tet_X",
      "BL_Tet_Z_big"},
     {0, 1}},
    {{"BL_Tet_J_small", "BL_Tet_O"}, {1, 1}},
};

// Offset of the preview inside its group, in the group's units (the piece is
// shown at seven times size there, so 3.5 is half a cell).
const std::vector<NamedOffset> kPreviewTable = {
    {{"BL_Tet_J_small", "BL_Tet_O"}, {3.5f, 3.5f}},
    {{"BL_Tet_I_2", "BL_Tet_I_4"}, {-3.5f, 0}},
    {{"BL_Tet_J", "BL_Tet_T", "BL_Tet_O_L", "BL_Tet_O_J"}, {0, 3.5f}},
    {{"BL_Tet_L", "BL_Tet_S", "BL_Tet_U", "BL_Tet_Z"}, {0, -3.5f}},
};

bool lookUp(const std::vector<NamedOffset>& table, std::string_view name, Offset2& out) {
  for (const auto& row : table)
    for (const char* n : row.names)
      if (name == n) {
        out = row.offset;
        return true;
      }
  return false;
}

}  // namespace

const std::vector<PieceShape>& pieceShapes() {
  return kShapes;
}

const PieceShape* findPieceShape(std::string_view name) {
  auto it = std::find_if(kShapes.begin(), kShapes.end(),
                         [&](const PieceShape& s) { return name == s.name; });
  return it == kShapes.end() ? nullptr : &*it;
}

int pieceCellCount(std::string_view name) {
  const PieceShape* s = findPieceShape(name);
  return s ? static_cast<int>(s->cells.size()) : -1;
}

std::span<const char* const> classicPieces() {
  return kClassicRows;
}
std::span<const char* const> easyPieces() {
  return kEasyRows;
}
std::span<const char* const> hardPieces() {
  return kHardRows;
}

bool fallingOffset(std::string_view name, Offset2& out) {
  return lookUp(kFallingTable, name, out);
}
bool previewOffset(std::string_view name, Offset2& out) {
  return lookUp(kPreviewTable, name, out);
}

std::string withoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  for (auto pos = name.find(kClone); pos != std::string::npos; pos = name.find(kClone))
    name.erase(pos, kClone.size());
  return name;
}

}  // namespace vorovuv
