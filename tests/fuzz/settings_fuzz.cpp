// Arbitrary text through the settings parser. A refused text leaves an empty
// store; an accepted one serializes to a text that parses back to the same
// values and serializes identically.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::Settings s;
  if (!s.parse(text)) {
    if (!s.values().empty()) std::abort();
    return 0;
  }
  const std::string out = s.serialize();
  eng::Settings back;
  if (!back.parse(out)) std::abort();
  if (back.values() != s.values()) std::abort();
  if (back.serialize() != out) std::abort();
  return 0;
}
