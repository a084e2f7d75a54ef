// Arbitrary bytes through the Breaker save reader. A refused file says why; an
// accepted one names a level the resource has, a score of 0 or more and at
// least one life, and encodes back to exactly the bytes it was read from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "breaker/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  constexpr int32_t kLastLevel = 100;
  std::string error;
  auto g = breaker::decodeSavedGame(bytes, kLastLevel, error);
  if (!g) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (g->CurrentLevel < 1 || g->CurrentLevel > kLastLevel) std::abort();
  if (g->Breaker_Score < 0 || g->Breaker_LivesCount < 1) std::abort();
  if (breaker::encodeSavedGame(*g).bytes() != bytes) std::abort();
  return 0;
}
