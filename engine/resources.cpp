/*
 * Finds the resources folder and turns relative resource paths into file contents or browser
 * addresses. Both the loader and the address builder ask for the folder afresh on each call, so
 * they follow the same search order.
 */
#include "engine/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

std::string resourceDir() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("MORVANE_RESOURCES"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: PREFIX/bin/morvane with PREFIX/share/morvane/resources, wherever
    // PREFIX is. share/morvane itself may be a player's profile (a home install).
    const fs::path installed = exe.parent_path().parent_path() / "share" / "morvane" / "resources";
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
  // The empty test comes first because front() needs a character. Two dots are refused anywhere,
  // even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
    return std::nullopt;
  // The exact name wins over the one with ".txt" added. An empty file gives an empty string, not
  // nullopt.
  for (const std::string& candidate : {path, path + ".txt"}) {
    std::ifstream in(fs::path(resourceDir()) / candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

std::string resourceFileUrl(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(fs::path(resourceDir()) / path, ec);
  if (ec) full = fs::path(resourceDir()) / path;
  static const char* kHex = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127. A space (0x20) becomes
  // "%20".
  for (unsigned char c : full.lexically_normal().string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

}  // namespace eng
