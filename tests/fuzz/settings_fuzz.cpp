// Arbitrary text through the settings parser. Whatever it keeps, from a good
// text or from before the damage in a bad one, serializes to a text that
// parses back whole to the same values and serializes identically.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::Settings s;
  std::set<std::string> dropped;
  const bool whole = s.parse(text, &dropped);
  if (whole && !dropped.empty()) std::abort();
  for (const auto& k : dropped)
    if (s.hasKey(k) && whole) std::abort();
  const std::string out = s.serialize();
  eng::Settings back;
  if (!back.parse(out)) std::abort();
  if (back.values() != s.values()) std::abort();
  if (back.serialize() != out) std::abort();
  return 0;
}
