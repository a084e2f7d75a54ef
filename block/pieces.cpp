/*
 * Holds the fixed piece tables and the lookups over them. A caller turns variant and difficulty
 * into a column with offerColumn(), gets that column's names from offerRows(), and passes a name
 * on to findPieceShape() or templatePath(); centringOffset() separately maps a name and rotation
 * to a nudge. The name strings are the only link between the tables, so a piece must be spelt the
 * same in each. The tables never change, and the pointers, references and spans handed out point
 * straight into them.
 */
#include "block/pieces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace block {

namespace {

// A shape whose extent along an axis is even has its origin half a cell off
// its middle, on the side the centring table corrects; odd extents are centred.
const std::vector<PieceShape> kShapes = {
    {"BL_Tet_J", {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}}},
    {"BL_Tet_L", {{-1, 0}, {0, 0}, {1, 0}, {1, 1}}},
    {"BL_Tet_L_3", {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}},
    {"BL_Tet_L_3_big", {{-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {0, 0}}},
    {"BL_Tet_O", {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}},
    {"BL_Tet_O_3", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
    {"BL_Tet_I_1", {{0, 0}}},
    {"BL_Tet_I_2", {{0, 0}, {1, 0}}},
    {"BL_Tet_I_3", {{-1, 0}, {0, 0}, {1, 0}}},
    {"BL_Tet_I_4", {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
    {"BL_Tet_I_5", {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
    {"BL_Tet_J_small", {{-1, 0}, {0, 0}, {0, -1}}},
    {"BL_Tet_S", {{-1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {"BL_Tet_Z", {{-1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    {"BL_Tet_T", {{-1, 0}, {0, 0}, {1, 0}, {0, -1}}},
    {"BL_Tet_X", {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}},
    {"BL_Tet_O_J", {{-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}}},
    {"BL_Tet_O_L", {{-1, 0}, {0, 0}, {1, 0}, {0, -1}, {1, -1}}},
};

// The piece tables, one array per column, rows 1 up to the limit - 1.
constexpr std::array<const char*, 11> kBlockClassic = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3", "BL_Tet_O",   "BL_Tet_O_3",    "BL_Tet_I_1",
    "BL_Tet_I_2", "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_I_5", "BL_Tet_J_small"};
// The array sizes are written by hand: a size larger than the list would leave null pointers at
// the end, and a smaller one does not compile.
constexpr std::array<const char*, 13> kBlockEasy = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_O",   "BL_Tet_I_1",     "BL_Tet_I_2",
    "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_I_5", "BL_Tet_J_small", "BL_Tet_S",
    "BL_Tet_Z",   "BL_Tet_T",   "BL_Tet_O_L"};
constexpr std::array<const char*, 15> kBlockHard = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3_big", "BL_Tet_O",   "BL_Tet_I_1",
    "BL_Tet_I_2", "BL_Tet_I_3", "BL_Tet_I_4",     "BL_Tet_I_5", "BL_Tet_J_small",
    "BL_Tet_S",   "BL_Tet_Z",   "BL_Tet_T",       "BL_Tet_X",   "BL_Tet_O_J"};
// The first fifteen rows repeat kBlockHard in the same order. The last three list BL_Tet_I_1,
// BL_Tet_I_2 and BL_Tet_J_small again, so each of these fills two rows of the eighteen.
constexpr std::array<const char*, 18> kBombHard = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3_big", "BL_Tet_O",       "BL_Tet_I_1", "BL_Tet_I_2",
    "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_I_5",     "BL_Tet_J_small", "BL_Tet_S",   "BL_Tet_Z",
    "BL_Tet_T",   "BL_Tet_X",   "BL_Tet_O_J",     "BL_Tet_I_1",     "BL_Tet_I_2", "BL_Tet_J_small"};
// The first nine rows are kBlockClassic without BL_Tet_O_3 and BL_Tet_I_5; the last two are
// repeats.
constexpr std::array<const char*, 11> kMatch3Classic = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3",     "BL_Tet_O",   "BL_Tet_I_1", "BL_Tet_I_2",
    "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_J_small", "BL_Tet_I_1", "BL_Tet_I_2"};
// Repeats are deliberate weights, not slips to tidy away: BL_Tet_J_small fills five of the 22
// rows, BL_Tet_I_2 four and BL_Tet_I_1 three.
constexpr std::array<const char*, 22> kMatch3Easy = {
    "BL_Tet_J",   "BL_Tet_L",       "BL_Tet_O",   "BL_Tet_I_1",     "BL_Tet_I_2",
    "BL_Tet_I_3", "BL_Tet_J_small", "BL_Tet_S",   "BL_Tet_Z",       "BL_Tet_T",
    "BL_Tet_O_L", "BL_Tet_O_J",     "BL_Tet_I_1", "BL_Tet_I_2",     "BL_Tet_J_small",
    "BL_Tet_I_2", "BL_Tet_J_small", "BL_Tet_I_1", "BL_Tet_J_small", "BL_Tet_J_small",
    "BL_Tet_I_2", "BL_Tet_I_3"};
// Fifteen different pieces, then nine repeats of the small ones; BL_Tet_I_1 ends up with five rows
// of the 24.
constexpr std::array<const char*, 24> kMatch3Hard = {
    "BL_Tet_J",   "BL_Tet_L",   "BL_Tet_L_3_big", "BL_Tet_O",       "BL_Tet_I_1", "BL_Tet_I_2",
    "BL_Tet_I_3", "BL_Tet_I_4", "BL_Tet_J_small", "BL_Tet_S",       "BL_Tet_Z",   "BL_Tet_T",
    "BL_Tet_X",   "BL_Tet_O_J", "BL_Tet_O_L",     "BL_Tet_I_1",     "BL_Tet_I_2", "BL_Tet_J_small",
    "BL_Tet_I_1", "BL_Tet_I_1", "BL_Tet_J_small", "BL_Tet_J_small", "BL_Tet_I_1", "BL_Tet_I_2"};

// Names in one row share their offsets. The index into byQuarterTurn is the result of
// quarterTurn(), so the four entries must stay in turning order.
struct CentringRow {
  std::vector<const char*> names;
  std::array<Offset2, 4> byQuarterTurn;  // 0, 90, 180, 270 degrees
};

// BL_Tet_J covers y from -1 to 0, so its middle is at -0.5, or -0.25 at half size, and the
// unturned offset is 0.25 upwards. Each further entry is the one before it turned 90 degrees
// counterclockwise, (x, y) to (-y, x): (0, 0.25) becomes (-0.25, 0).
const std::vector<CentringRow> kCentring = {
    {{"BL_Tet_J", "BL_Tet_T"}, {{{0, 0.25f}, {-0.25f, 0}, {0, -0.25f}, {0.25f, 0}}}},
    {{"BL_Tet_L", "BL_Tet_S", "BL_Tet_Z"}, {{{0, -0.25f}, {0.25f, 0}, {0, 0.25f}, {-0.25f, 0}}}},
    {{"BL_Tet_O", "BL_Tet_J_small"},
     {{{0.25f, 0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}}}},
    {{"BL_Tet_I_4", "BL_Tet_I_2"}, {{{-0.25f, 0}, {0, -0.25f}, {0.25f, 0}, {0, 0.25f}}}},
};

// Which quarter turn a rotation is, within a small tolerance; -1 for none.
int quarterTurn(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270,
  // quarter turn 3.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  constexpr float kTolerance = 0.01f;
  // The loop runs to 4 because an angle such as 359.995 is close to 360 rather than to 0; the
  // remainder then makes it turn 0. A NaN or infinite angle matches nothing and gives -1.
  for (int q = 0; q <= 4; ++q)
    if (std::fabs(d - 90.0f * static_cast<float>(q)) < kTolerance) return q % 4;
  return -1;
}

}  // namespace

const std::vector<PieceShape>& pieceShapes() {
  return kShapes;
}

// Compares the text exactly, case included, in a linear scan. An unknown name gives nullptr, which
// callers have to check for.
const PieceShape* findPieceShape(std::string_view name) {
  auto it = std::find_if(kShapes.begin(), kShapes.end(),
                         [&](const PieceShape& s) { return name == s.name; });
  return it == kShapes.end() ? nullptr : &*it;
}

std::string templatePath(std::string_view name) {
  return std::string(kBlockTemplatePrefix) + std::string(name);
}

// The bomb flag matters only for Hard without match3: bomb with Classic gives BlockClassic, and
// match3 with bomb and Hard gives Match3Hard. A difficulty that is neither Classic nor Hard falls
// through to the Easy column.
OfferColumn offerColumn(bool match3, bool bomb, mode::Difficulty d) {
  if (match3) {
    if (d == mode::Difficulty::Classic) return OfferColumn::Match3Classic;
    if (d == mode::Difficulty::Hard) return OfferColumn::Match3Hard;
    return OfferColumn::Match3Easy;
  }
  if (d == mode::Difficulty::Classic) return OfferColumn::BlockClassic;
  if (d == mode::Difficulty::Hard) return bomb ? OfferColumn::BombHard : OfferColumn::BlockHard;
  return OfferColumn::BlockEasy;
}

std::span<const char* const> offerRows(OfferColumn c) {
  switch (c) {
    case OfferColumn::BlockClassic:
      return kBlockClassic;
    case OfferColumn::BlockEasy:
      return kBlockEasy;
    case OfferColumn::BlockHard:
      return kBlockHard;
    case OfferColumn::BombHard:
      return kBombHard;
    case OfferColumn::Match3Classic:
      return kMatch3Classic;
    case OfferColumn::Match3Easy:
      return kMatch3Easy;
    case OfferColumn::Match3Hard:
      return kMatch3Hard;
  }
  // Reached only for a value outside the enumerators; the caller then gets an empty span. A new
  // column needs its own case above.
  return {};
}

// On false, whether for a slanted angle or a name without a row, out is left as the caller set it.
// For BL_Tet_I_2 at 90 degrees q is 1 and out becomes (0, -0.25).
bool centringOffset(std::string_view name, float rotationDegrees, Offset2& out) {
  const int q = quarterTurn(rotationDegrees);
  if (q < 0) return false;
  for (const CentringRow& row : kCentring)
    for (const char* n : row.names)
      if (name == n) {
        out = row.byQuarterTurn[static_cast<size_t>(q)];
        return true;
      }
  return false;
}

}  // namespace block
