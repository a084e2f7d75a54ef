#pragma once
// The levels a Breaker game plays: the shipped resource, or the player's own
// levels when some are chosen (mode::customLevels), with the lattice each one
// is laid on.

#include <string>
#include <vector>

#include "breaker/levels_data.h"

namespace breaker {

// Levels from this one on of the shipped resource use the small lattice.
inline constexpr int32_t kLastLargeLevel = 80;

struct LevelSource {
  std::vector<LevelGrid> levels;  // index n holds level n; 0 is never played
  std::vector<char> small;        // by index: laid on the small lattice
  std::string error;              // why there are none
};

// Reads the chosen levels as grids of rows × cols; on a content fault or a
// level that cannot be won, no levels and the reason.
LevelSource loadLevelSource(int32_t rows, int32_t cols);

}  // namespace breaker
