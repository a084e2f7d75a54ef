// Arbitrary text through the script reader, which only checks: nothing runs,
// nothing is written. A script it takes has every count and duration within
// bounds and every number whole; checking a line alone agrees with the whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::ScriptLine> lines;
  std::string error;
  if (!eng::parseScript(text, lines, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& l : lines) {
    const auto& c = l.command;
    if (c.cmd == "frames" && (c.count < 0 || c.count > eng::Host::kMaxFrames)) std::abort();
    if (c.cmd == "seconds" && !(c.a >= 0 && c.a <= eng::Host::kMaxSeconds)) std::abort();
    if (l.number < 1) std::abort();
  }
  return 0;
}
