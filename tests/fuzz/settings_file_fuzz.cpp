// Arbitrary bytes as the settings file on disk. Loading never loses them: a
// good file is read whole, any other is kept aside byte for byte, and what was
// kept is written back as a good file that loads to the same values.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/settings.h"

namespace {
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A memory file system where there is one: each load writes and syncs.
  static const fs::path dir =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("morvane-settings-fuzz-" + std::to_string(::getpid()));
  static const struct Cleanup {
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "settings.json").string();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << text;

  eng::Settings s(path);
  s.load();
  if (s.found() == eng::Settings::Found::File) {
    if (readAll(path) != text) std::abort();
  } else if (s.found() == eng::Settings::Found::Damaged) {
    if (readAll(path + ".damaged") != text) std::abort();
    if (!s.flush()) std::abort();
    eng::Settings again(path);
    again.load();
    if (again.found() != eng::Settings::Found::File || again.values() != s.values()) std::abort();
  } else {
    std::abort();  // a regular file is always readable here
  }
  return 0;
}
