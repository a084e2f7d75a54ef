#pragma once
// The profile's replays/ folder: the last game played of every game and
// difficulty ("vorovuv-classic.last.replay") and the game that set each best
// score ("vorovuv.best.replay"), each named by a slot.
//
// Files go through the app's file writer, each written whole and renamed into
// place, so a replay is never torn. A replay that cannot be written is logged
// and dropped: it never counts as a failed save, so it never stops saves nor
// touches a save file or a best score. After each store the folder is kept
// within its cap: the oldest last-game files go first, then the oldest bests,
// and the files just written stay (a replay larger than the cap alone is not
// written at all; its best and last copies count twice).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileWriter;
class Log;

class ReplayStore {
 public:
  // The desktop's cap; the page keeps its whole profile in one small browser
  // entry and uses kWebCap.
  static constexpr size_t kDefaultCap = 16u << 20;
  static constexpr size_t kWebCap = 1u << 20;
  static constexpr const char* kFolder = "replays";

  // dir empty: nothing is ever stored (a run without a profile).
  ReplayStore(std::string dir, FileWriter& writer, Log& log, size_t cap = kDefaultCap);

  const std::string& dir() const { return dir_; }
  size_t cap() const { return cap_; }
  void setCap(size_t cap) { cap_ = cap; }

  // A slot's file names; empty for a slot name that is not lower-case
  // letters, digits and dashes (it could name no file of ours).
  std::string lastPath(const std::string& slot) const;
  std::string bestPath(const std::string& slot) const;

  // Stores a finished game's replay as lastSlot's last game and, when it set
  // a best score (bestSlot not empty), as bestSlot's best too. False when
  // nothing was asked of the writer (a bad slot, no folder, over the cap);
  // the write's own failure is logged when it comes.
  bool store(const std::string& lastSlot, const std::string& bestSlot,
             const std::vector<uint8_t>& bytes);

  // The replay files in the folder, oldest first.
  std::vector<std::string> list() const;

 private:
  std::string path(const std::string& slot, const char* kind) const;
  std::string dir_;
  FileWriter& writer_;
  Log& log_;
  size_t cap_;
};

// Keeps the replay files of dir within cap bytes, never removing a name in
// keep: last-game files before bests, the oldest first. The reason of the
// first failure, empty when none.
std::string trimReplayFolder(const std::string& dir, size_t cap,
                             const std::vector<std::string>& keep);

}  // namespace eng
