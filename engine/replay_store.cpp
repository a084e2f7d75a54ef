/*
 * Keeps finished games' replays as files in one folder and trims that folder towards a size cap.
 * Storing checks the slots and the size at once, then hands the writer a single job that makes the
 * folder, writes the files and trims. Listing waits on the same writer for this folder before it
 * scans. The file suffix alone tells a last game from a best.
 */
#include "engine/replay_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/file_io.h"
#include "engine/file_writer.h"
#include "engine/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLast = ".last.replay";
constexpr const char* kBest = ".best.replay";

// Strictly longer than the tail, so a file named just ".last.replay", with no slot before it, does
// not match.
bool endsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// No dot or slash gets through, so a slot can neither lead out of the folder nor imitate a suffix.
bool validSlot(const std::string& slot) {
  if (slot.empty() || slot.size() > 64) return false;
  return std::all_of(slot.begin(), slot.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

struct Entry {
  std::string path;
  bool best;
  fs::file_time_type time;
  uintmax_t size;
};

// The regular files of ours directly in dir (never through a link).
std::vector<Entry> entries(const std::string& dir) {
  std::vector<Entry> out;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return out;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool best = endsWith(name, kBest);
    if (!best && !endsWith(name, kLast)) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
    const auto time = it->last_write_time(e2);
    const auto size = it->file_size(e2);
    if (e2) continue;
    out.push_back({it->path().string(), best, time, size});
  }
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  return out;
}

}  // namespace

// With a cap of 10 and, oldest first, a last game of 4, a best of 5 and a last game of 4, the
// total is 13; removing the first leaves 9 and the loop stops.
std::string trimReplayFolder(const std::string& dir, size_t cap,
                             const std::vector<std::string>& keep) {
  std::vector<Entry> all = entries(dir);
  uintmax_t total = 0;
  for (const Entry& e : all) total += e.size;
  // Last games first, each kind oldest first (the sort is stable on time).
  std::stable_sort(all.begin(), all.end(),
                   [](const Entry& a, const Entry& b) { return !a.best && b.best; });
  std::string error;
  for (const Entry& e : all) {
    if (total <= cap) break;
    // Compared as text, so keep must spell a path just as the folder scan does. A kept file still
    // counts towards total.
    if (std::find(keep.begin(), keep.end(), e.path) != keep.end()) continue;
    std::error_code ec;
    if (fs::remove(e.path, ec))
      total -= e.size;
    else if (ec && error.empty())
      error = e.path + ": " + ec.message();
  }
  syncFolderOf(dir + "/.");
  return error;
}

ReplayStore::ReplayStore(std::string dir, FileWriter& writer, Log& log, size_t cap)
    : dir_(std::move(dir)), writer_(writer), log_(log), cap_(cap) {}

std::string ReplayStore::path(const std::string& slot, const char* kind) const {
  if (dir_.empty() || !validSlot(slot)) return {};
  return dir_ + "/" + slot + kind;
}

std::string ReplayStore::lastPath(const std::string& slot) const {
  return path(slot, kLast);
}

std::string ReplayStore::bestPath(const std::string& slot) const {
  return path(slot, kBest);
}

std::vector<std::string> ReplayStore::list() const {
  writer_.waitFor(dir_);
  std::vector<std::string> out;
  for (const Entry& e : entries(dir_)) out.push_back(e.path);
  return out;
}

bool ReplayStore::store(const std::string& slot, const std::string& bestSlot,
                        const std::vector<uint8_t>& bytes) {
  const std::string last = lastPath(slot);
  if (last.empty()) return false;
  std::vector<std::string> files{last};
  if (!bestSlot.empty()) {
    const std::string best = bestPath(bestSlot);
    if (best.empty()) return false;
    files.push_back(best);
  }
  // Both copies count: 600,000 bytes stored as last and best need 1,200,000 and are refused under
  // kWebCap (1,048,576), though one copy would fit.
  if (bytes.size() * files.size() > cap_) {
    log_.info("Replay " + slot + " not kept: larger than the folder's cap");
    return false;
  }
  // The job works on its own copies, so a later setCap does not change a store already handed
  // over.
  const std::string dir = dir_;
  const size_t cap = cap_;
  // One operation: the folder made (never a link followed), the files
  // written whole, the folder trimmed. Every failure is the replay's own:
  // logged, never reported as a failed save.
  writer_.run(
      dir_,
      [dir, cap, files, bytes]() -> std::string {
        std::error_code ec;
        // The result is ignored because the folder usually exists already; the check below
        // decides.
        fs::create_directory(dir, ec);
        if (!fs::is_directory(fs::symlink_status(dir, ec))) return dir + " is not a folder";
        for (const std::string& f : files) {
          std::string error;
          if (!writeFileAtomically(f, bytes.data(), bytes.size(), &error))
            return f + ": " + (error.empty() ? "write failed" : error);
        }
        return trimReplayFolder(dir, cap, files);
      },
      [this, slot](bool ok, const std::string& error) {
        if (!ok) log_.error("Replay " + slot + " could not be stored: " + error);
      });
  return true;
}

}  // namespace eng
