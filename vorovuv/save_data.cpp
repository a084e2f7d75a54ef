/*
 * Converts a SavedGame to bytes and back, with writer and reader using the same field order: four
 * score fields, a counted list of stack cells, then a name with its colours for the preview and
 * for the piece in the well. Decoding checks values as they are read and stops at the first
 * failure, so the caller gets a complete game or nullopt with a reason.
 */
#include "vorovuv/save_data.h"

#include <cmath>
#include <set>
#include <utility>

#include "vorovuv/pieces.h"

namespace vorovuv {

namespace {
constexpr size_t kCellRecordBytes = 16;  // int32 colour, three float32 coordinates
constexpr size_t kMaxNameBytes = 64;
// Far past any real game, and far enough below the int32 limit that scoring and
// levelling on from a restored file can never overflow.
constexpr int32_t kMaxCounter = 1'000'000'000;
// The controller uses speed to index its table of ten rise times, so this must stay equal to its
// own kTopSpeed.
constexpr int32_t kTopSpeed = 10;

// The colour list has no count in the file: its length comes from the shape's cell count, so an
// unknown name must fail before anything is read. Changing a shape's number of cells therefore
// changes the file layout. On failure out may be partly filled.
bool readColors(eng::SaveReader& in, const std::string& name, const SaveLimits& limits,
                std::vector<int32_t>& out, std::string& error) {
  const int n = pieceCellCount(name);
  if (n < 0) {
    error = "unknown piece template \"" + name + "\"";
    return false;
  }
  out.resize(static_cast<size_t>(n));
  for (auto& c : out) {
    if (!in.readInt32(c)) {
      error = "file ends inside the colours of " + name;
      return false;
    }
    if (c < 0 || c >= limits.colorCount) {
      error = "colour " + std::to_string(c) + " outside the picture list in " + name;
      return false;
    }
  }
  return true;
}
}  // namespace

eng::SaveWriter encodeSavedGame(const SavedGame& g) {
  eng::SaveWriter w;
  w.writeInt32(g.score);
  w.writeInt32(g.scoreCount);
  w.writeInt32(g.level);
  w.writeInt32(g.speed);
  w.writeInt32(static_cast<int32_t>(g.cells.size()));
  for (const auto& c : g.cells) {
    w.writeInt32(c.minoIndex);
    w.writeFloat(c.x);
    w.writeFloat(c.y);
    w.writeFloat(c.z);
  }
  w.writeString(g.previewName);
  // Needs exactly pieceCellCount(previewName) entries, or the reader would look for the next name
  // at the wrong byte.
  for (int32_t c : g.previewColors) w.writeInt32(c);
  w.writeString(g.pieceName);
  for (int32_t c : g.pieceColors) w.writeInt32(c);
  return w;
}

std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes,
                                         const SaveLimits& limits, std::string& error) {
  eng::SaveReader in(bytes);
  SavedGame g;
  if (!in.readInt32(g.score) || !in.readInt32(g.scoreCount) || !in.readInt32(g.level) ||
      !in.readInt32(g.speed)) {
    error = "file ends before the score fields";
    return std::nullopt;
  }
  if (g.score < 0 || g.score > kMaxCounter || g.scoreCount < 0 || g.scoreCount > kMaxCounter ||
      g.level < 1 || g.level > kMaxCounter || g.speed < 1 || g.speed > kTopSpeed) {
    error = "score, level progress, level or speed no game can reach";
    return std::nullopt;
  }
  int32_t n = 0;
  // Passing the record size lets the count be held against the file's size before resize allocates
  // memory for it.
  if (!in.readCount(n, kCellRecordBytes)) {
    error = "stack cell count missing or larger than the file";
    return std::nullopt;
  }
  g.cells.resize(static_cast<size_t>(n));
  std::set<std::pair<int, int>> taken;
  for (auto& c : g.cells) {
    if (!in.readInt32(c.minoIndex) || !in.readFloat(c.x) || !in.readFloat(c.y) ||
        !in.readFloat(c.z)) {
      error = "file ends inside the stack cells";
      return std::nullopt;
    }
    if (c.minoIndex < 0 || c.minoIndex >= limits.colorCount) {
      error = "stack cell colour " + std::to_string(c.minoIndex) + " outside the picture list";
      return std::nullopt;
    }
    // Checked as floats first so that rounding never meets an out-of-range value.
    const bool inside = std::isfinite(c.z) && std::isfinite(c.x) && std::isfinite(c.y) &&
                        c.x > -1 && c.y > -1 && c.x < limits.gridWidth + 1 &&
                        c.y < limits.gridHeight + 1;
    // A place that failed the range test becomes -1 and is refused below. In a well 10 wide, 9.4
    // rounds to column 9 and passes, while 9.6 rounds to 10 and is refused.
    const int cx = inside ? static_cast<int>(std::nearbyint(c.x)) : -1;
    const int cy = inside ? static_cast<int>(std::nearbyint(c.y)) : -1;
    if (cx < 0 || cy < 0 || cx >= limits.gridWidth || cy >= limits.gridHeight) {
      error = "stack cell off the well";
      return std::nullopt;
    }
    // Compares rounded places, so x values 3.0 and 3.2 in the same row collide: a grid slot holds
    // one cell.
    if (!taken.insert({cx, cy}).second) {
      error = "two stack cells on one place";
      return std::nullopt;
    }
  }
  if (!in.readString(g.previewName, kMaxNameBytes)) {
    error = "file ends before the preview piece";
    return std::nullopt;
  }
  if (!readColors(in, g.previewName, limits, g.previewColors, error)) return std::nullopt;
  if (!in.readString(g.pieceName, kMaxNameBytes)) {
    error = "file ends before the piece in the well";
    return std::nullopt;
  }
  if (!readColors(in, g.pieceName, limits, g.pieceColors, error)) return std::nullopt;
  return g;
}

}  // namespace vorovuv
