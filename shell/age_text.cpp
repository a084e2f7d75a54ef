/*
 * Turns typed digits into an int32 and refuses everything else.
 */
#include "shell/age_text.h"

#include <charconv>

namespace shell {

std::optional<int32_t> parseAgeText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // from_chars alone would accept a leading minus.
  for (unsigned char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // "2147483648" is all digits but one too large, so ec reports it.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace shell
