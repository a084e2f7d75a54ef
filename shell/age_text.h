#pragma once
// The age menu's typed text: whole decimal numbers only, no sign, no blanks.

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

// The number typed, or nullopt for empty, non-digit or out-of-int32 text.
std::optional<int32_t> parseAgeText(const std::string& text);

}  // namespace shell
