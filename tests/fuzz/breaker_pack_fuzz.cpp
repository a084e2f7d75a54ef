// Arbitrary text through the level pack reader. A refused text says why; an
// accepted one is a whole pack of 1 to 120 levels that writes back to a text
// reading the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "breaker/level_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto pack = breaker::readPackText(text, error);
  if (!pack) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (pack->levels.empty() || pack->levels.size() > 120) std::abort();
  const auto again = breaker::readPackText(breaker::packText(*pack), error);
  if (!again || *again != *pack) std::abort();
  if (breaker::packFault(*pack).empty()) {
    const auto coded = breaker::readShareCode(breaker::shareCode(*pack), error);
    if (!coded || *coded != *pack) std::abort();
  }
  return 0;
}
