// Arbitrary text through the Breaker level reader. A refused text says why; an
// accepted one gives grids of the asked size only.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "breaker/levels_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto levels = breaker::parseLevelsData(text, 14, 13, error);
  if (!levels) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& g : *levels)
    if (g.rows != 14 || g.cols != 13 || g.cells.size() != 14u * 13u) std::abort();
  (void)breaker::checkPlayableLevels(*levels);
  return 0;
}
