#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

void keep(std::vector<std::string>& lines, const std::string& line) {
  if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin());
  lines.push_back(line);
}

}  // namespace

void Log::info(const std::string& line) {
  keep(lines_, line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

// Error lines are kept as written, like every other line, so tests and dumps
// compare them exactly; only the echo marks them.
void Log::error(const std::string& line) {
  keep(lines_, line);
  if (echo_) std::fprintf(stderr, "error: %s\n", line.c_str());
}

bool Log::contains(const std::string& line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng
