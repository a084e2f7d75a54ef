#pragma once
// A player's level pack: 1 to 120 levels of 14 rows, each laid on one of the
// two lattices play builds (11 columns at the large pitch, 13 at the small
// one). As a file it is text in the format of the shipped level resource:
// a header separator, then each level's row lines closed by a separator
// line "-- level N --", or "-- level N small --" for the 13-column lattice.
// As a share code it is a short text of letters and digits: a version mark,
// the levels packed, and a checksum.
//
// Pure: no engine, so the readers are fuzzed and tested on their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "breaker/levels_data.h"

namespace breaker {

inline constexpr int32_t kPackRows = 14;
inline constexpr int32_t kPackCols = 13;
inline constexpr int32_t kPackMaxLevels = 120;
inline constexpr int32_t kLargeLatticeColumns = 11;
inline constexpr int32_t kSmallLatticeColumns = 13;

struct PackLevel {
  LevelGrid grid{kPackRows, kPackCols};
  bool small = false;  // the 13-column lattice at the small pitch

  int32_t columns() const { return small ? kSmallLatticeColumns : kLargeLatticeColumns; }
  bool operator==(const PackLevel&) const = default;
};

struct LevelPack {
  std::vector<PackLevel> levels;
  bool operator==(const LevelPack&) const = default;
};

// The codes a level of a pack may hold besides 0: every brick with a picture
// (1 to 19 and 22) and steel (50), in palette order.
const std::vector<int32_t>& paletteCodes();
bool paletteCode(int32_t code);

// Why the level cannot be played, in plain words; empty when it can. A level
// needs a brick to break, no brick sealed in by steel, only palette codes, and
// nothing beside its lattice.
std::string levelFault(const PackLevel& level);
// The first level of the pack that cannot be played, as "level N: why"; empty
// when every one can (a pack with no level cannot).
std::string packFault(const LevelPack& pack);

// The pack as file text; readPackText gives it back.
std::string packText(const LevelPack& pack);

// Reads a pack file with the level resource's cutting rules. Anything that
// does not make a whole, playable pack is refused with the line it is on
// ("line 12: ..."): a content fault, rows after the last separator, no level
// or more than 120, or a level that cannot be played.
std::optional<LevelPack> readPackText(std::string_view text, std::string& error);

// The pack as a share code; readShareCode gives it back. Meant for a pack
// without a packFault.
std::string shareCode(const LevelPack& pack);

// Reads a share code as pasted: blanks, line breaks, dashes and letter case do
// not matter. A code that is not one, was cut or changed, comes from a newer
// version, or holds a level that cannot be played is refused with the reason.
std::optional<LevelPack> readShareCode(std::string_view code, std::string& error);

}  // namespace breaker
