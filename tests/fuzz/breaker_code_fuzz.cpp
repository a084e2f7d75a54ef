// Arbitrary text through the share code reader. A refused code says why; an
// accepted one is a pack that can be played and codes back to the same pack.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "breaker/level_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto pack = breaker::readShareCode(text, error);
  if (!pack) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!breaker::packFault(*pack).empty()) std::abort();
  const auto again = breaker::readShareCode(breaker::shareCode(*pack), error);
  if (!again || *again != *pack) std::abort();
  return 0;
}
