// Arbitrary bytes through the Block save reader. A refused file says why; an
// accepted one has every cell and bomb on the board, no two cells on one
// place, and encodes back to the bytes it was read from (trailing bytes aside).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "block/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const block::SaveLimits limits;
  std::string error;
  auto g = block::decodeSavedGame(bytes, limits, error);
  if (!g) {
    if (error.empty()) std::abort();
    return 0;
  }
  auto onBoard = [&](float x, float y) {
    const int cx = static_cast<int>(std::nearbyint(x)), cy = static_cast<int>(std::nearbyint(y));
    return cx >= 0 && cy >= 0 && cx < limits.gridWidth && cy < limits.gridHeight;
  };
  std::set<std::pair<long, long>> taken;
  for (const auto& c : g->cells) {
    if (!onBoard(c.x, c.y)) std::abort();
    // Halves to even, as the reader and the board round.
    if (!taken.insert({std::lrint(c.x), std::lrint(c.y)}).second) std::abort();
  }
  for (const auto& b : g->bombs)
    if (!onBoard(b.x, b.y) || b.value < 1) std::abort();
  if (g->score < 0 || g->bombCounter < 0 || g->bombCounter > 4) std::abort();
  const auto out = block::encodeSavedGame(*g).bytes();
  if (out.size() > bytes.size() || !std::equal(out.begin(), out.end(), bytes.begin())) std::abort();
  std::string again;
  if (block::decodeSavedGame(out, limits, again) != g) std::abort();
  return 0;
}
