// Arbitrary bytes through the VorovUv save reader. A refused file says why; an
// accepted one encodes back to the bytes it was read from (trailing bytes
// aside) and reads back to the same game, with every cell inside the well and
// counters the game can go on from.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vorovuv/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const vorovuv::SaveLimits limits;
  std::string error;
  auto g = vorovuv::decodeSavedGame(bytes, limits, error);
  if (!g) {
    if (error.empty()) std::abort();
    return 0;
  }
  // The game scores and levels on from these; none may be near the int32 limit.
  if (g->score < 0 || g->scoreCount < 0 || g->level < 1 || g->speed < 1 || g->speed > 10 ||
      g->score > 1'000'000'000 || g->scoreCount > 1'000'000'000 || g->level > 1'000'000'000)
    std::abort();
  for (const auto& c : g->cells) {
    const int x = static_cast<int>(std::nearbyint(c.x)), y = static_cast<int>(std::nearbyint(c.y));
    if (x < 0 || y < 0 || x >= limits.gridWidth || y >= limits.gridHeight) std::abort();
  }
  const auto out = vorovuv::encodeSavedGame(*g).bytes();
  if (out.size() > bytes.size() || !std::equal(out.begin(), out.end(), bytes.begin())) std::abort();
  std::string again;
  if (vorovuv::decodeSavedGame(out, limits, again) != g) std::abort();
  return 0;
}
