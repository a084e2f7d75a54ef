// Arbitrary text through the best-games table reader. A text it takes keeps at
// most ten games per table, best first, and writes back to a text read back
// to the same table; a text it refuses leaves the table empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  shell::ScoreTable t;
  const bool whole = t.parse(text);
  for (const auto& info : mode::variantTable())
    for (mode::Difficulty d :
         {mode::Difficulty::Classic, mode::Difficulty::Easy, mode::Difficulty::Hard}) {
      const auto& e = t.entries(info.variant, d);
      if (!whole && !e.empty()) std::abort();
      if (e.size() > shell::ScoreTable::kKept) std::abort();
      for (size_t i = 1; i < e.size(); ++i)
        if (e[i].score > e[i - 1].score) std::abort();
    }
  if (!whole) return 0;
  const std::string out = t.serialize();
  shell::ScoreTable back;
  if (!back.parse(out) || back.serialize() != out) std::abort();
  return 0;
}
