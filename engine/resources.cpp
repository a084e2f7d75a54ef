#include "engine/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

std::string resourceDir() {
  if (const char* env = std::getenv("MORVANE_RESOURCES"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: PREFIX/bin/morvane with PREFIX/share/morvane/resources, wherever
    // PREFIX is. share/morvane itself may be a player's profile (a home install).
    const fs::path installed =
        exe.parent_path().parent_path() / "share" / "morvane" / "resources";
    if (fs::is_directory(installed / "fonts", ec)) return installed.string();
    const fs::path beside = exe.parent_path() / "resources";
    if (fs::is_directory(beside, ec)) return beside.string();
    const fs::path above = exe.parent_path().parent_path() / "resources";  // tests/ under the build
    if (fs::is_directory(above / "fonts", ec)) return above.string();
  }
#ifdef MORVANE_RESOURCE_DIR
  return MORVANE_RESOURCE_DIR;
#else
  return "resources";
#endif
}

std::optional<std::string> loadTextResource(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
    return std::nullopt;
  for (const std::string& candidate : {path, path + ".txt"}) {
    std::ifstream in(fs::path(resourceDir()) / candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

}  // namespace eng
