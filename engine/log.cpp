#include "engine/log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace eng {

namespace {

// Lines carry file names, paths and texts read from files, in any bytes.
// Kept as valid UTF-8, every byte that is not part of a well-formed sequence
// written as \xNN, so dumps and terminals take them and nothing is lost.
std::string readable(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const size_t n = line.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) ok = (p[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      // No overlong forms, no surrogates, nothing past U+10FFFF.
      uint32_t cp = c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
      const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= least[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (ok && c != 0) {
      out.append(line, i, len);
      i += len;
      continue;
    }
    static const char* kHex = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    ++i;
  }
  return out;
}

void keep(std::vector<std::string>& lines, const std::string& line) {
  if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin());
  lines.push_back(line);
}

}  // namespace

// Info lines stay in the log (dumps, tests) unless asked for: a player's
// terminal stays quiet.
void Log::info(const std::string& raw) {
  const std::string line = readable(raw);
  keep(lines_, line);
  if (echoInfo_) std::fprintf(stderr, "%s\n", line.c_str());
}

// Error lines are kept as written, like every other line, so tests and dumps
// compare them exactly; only the echo marks them.
void Log::error(const std::string& raw) {
  const std::string line = readable(raw);
  keep(lines_, line);
  if (echo_) std::fprintf(stderr, "error: %s\n", line.c_str());
}

bool Log::contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng
