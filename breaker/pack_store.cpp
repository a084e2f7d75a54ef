#include "breaker/pack_store.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/engine.h"
#include "engine/file_io.h"

namespace breaker {

namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".txt";
// A full pack of 120 levels of 14 rows of 13 two-digit codes is under 60 kB.
constexpr size_t kMaxPackBytes = 256 * 1024;

// A name of one file in the folder: the game's own ("pack-1") and any a
// player gave a file there ("my levels (2)", in any script), which are saved
// back to that file; never a path out of it nor a hidden file.
bool plainName(const std::string& name) {
  constexpr size_t kNameMax = 255 - 4;  // with ".txt", as long as a file name may be
  if (name.empty() || name.size() > kNameMax || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char ch) { return ch == '/' || ch == '\\' || ch == '\0'; });
}

// Names in the order a player counts them: a run of digits is compared as a
// number, so "pack-2" comes before "pack-10".
bool countedBefore(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      // Leading zeros aside, the longer run is the larger number.
      size_t zi = i, zj = j;
      while (zi + 1 < ei && a[zi] == '0') ++zi;
      while (zj + 1 < ej && b[zj] == '0') ++zj;
      const std::string_view x(a.data() + zi, ei - zi), y(b.data() + zj, ej - zj);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // equal as counted ("pack-01", "pack-1"): a fixed order still
}

}  // namespace

std::optional<LevelPack> readPackFile(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!eng::readFileBytes(path, kMaxPackBytes, bytes, error)) return std::nullopt;
  return readPackText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      error);
}

PackStore::PackStore(eng::Engine& engine) : engine_(engine) {
  const std::string& data = engine.data().dir();
  if (!data.empty()) folder_ = (fs::path(data).parent_path() / "levels").string();
}

std::string PackStore::pathOf(const std::string& name) const {
  if (folder_.empty() || !plainName(name)) return {};
  return (fs::path(folder_) / (name + kExtension)).string();
}

std::vector<StoredPack> PackStore::list() const {
  std::vector<StoredPack> packs;
  if (folder_.empty()) return packs;
  engine_.files().waitIdle();
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() != kExtension || !it->is_regular_file(ec)) continue;
    StoredPack s;
    s.name = p.stem().string();
    s.path = p.string();
    s.pack = readPackFile(s.path, s.fault);
    if (!s.pack) engine_.log().error("Level pack " + s.path + " is damaged: " + s.fault);
    packs.push_back(std::move(s));
  }
  std::sort(packs.begin(), packs.end(),
            [](const StoredPack& a, const StoredPack& b) { return countedBefore(a.name, b.name); });
  return packs;
}

std::string PackStore::freshName() const {
  for (int n = 1;; ++n) {
    const std::string name = "pack-" + std::to_string(n);
    std::error_code ec;
    if (folder_.empty() || !fs::exists(pathOf(name), ec)) return name;
  }
}

bool PackStore::save(const std::string& name, const LevelPack& pack, eng::FileWriter::Done done) {
  const std::string path = pathOf(name);
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string text = packText(pack);
  engine_.files().write(path, std::vector<uint8_t>(text.begin(), text.end()), std::move(done));
  return true;
}

}  // namespace breaker
