// Typed age text: never crashes, and whatever it accepts is all digits and
// reads back as the same number.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/age_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto age = shell::parseAgeText(text);
  if (!age) return 0;
  if (text.empty() || *age < 0) std::abort();
  for (unsigned char c : text)
    if (c < '0' || c > '9') std::abort();
  if (std::to_string(*age) != text.substr(text.find_first_not_of('0') == std::string::npos
                                              ? text.size() - 1
                                              : text.find_first_not_of('0')))
    std::abort();
  return 0;
}
