/*
 * Turns a saved Block game into bytes and back, refusing on the way in whatever breaks its rules.
 * Both directions follow one layout: score, three counts, bomb counter, then the cell, piece and
 * bomb records. encodeSavedGame() writes what it is given without checks, while decodeSavedGame()
 * tests each value as it is read and returns a game only if all pass. A change to the order or
 * width of a field has to be made in both, and in the record sizes below.
 */
#include "block/save_data.h"

#include <cmath>
#include <set>
#include <utility>

#include "block/pieces.h"

namespace block {

namespace {

// The game adds to these after a resume; far below the int32 limit.
constexpr int32_t kMaxScore = 1'000'000'000;
// A bomb is due on every fifth placement, so the counter stays below 5.
constexpr int32_t kBombCounterLimit = 5;
constexpr int32_t kMaxBombValue = 1000;
// Positions the game can make are a few units from the board; this bounds
// what rounding may be asked to turn into a cell.
constexpr float kMaxCoordinate = 10000;

// Smallest size of each record, used to bound the counts. A piece takes more than its 17 bytes,
// since the name's characters and one colour per cell come on top.
constexpr size_t kCellRecordBytes = 16;   // colour and three floats
constexpr size_t kPieceRecordBytes = 17;  // a one-byte name length, four floats
constexpr size_t kBombRecordBytes = 16;

// Rejects NaN and infinity as well as values that are merely too large.
bool finite(float v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

// Rounds a position to its cell and checks that against the board: -0.4 lands in column 0, while
// 9.6 rounds to 10 and is off a board 10 wide. The size check comes first because casting a float
// that does not fit an int is undefined.
bool onBoard(float x, float y, const SaveLimits& l, int& cx, int& cy) {
  if (!finite(x) || !finite(y)) return false;
  cx = static_cast<int>(std::nearbyint(x));
  cy = static_cast<int>(std::nearbyint(y));
  return cx >= 0 && cy >= 0 && cx < l.gridWidth && cy < l.gridHeight;
}

// Colour 0 is refused too: with a colorCount of 5, 1 to 4 pass.
bool validColor(int32_t c, const SaveLimits& l) {
  return c >= 1 && c < l.colorCount;
}

// Lets each check set the message and return in one statement. The messages begin with a verb, so
// the caller supplies the subject.
std::optional<SavedGame> fail(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

}  // namespace

eng::SaveWriter encodeSavedGame(const SavedGame& g) {
  eng::SaveWriter w;
  w.writeInt32(g.score);
  w.writeInt32(static_cast<int32_t>(g.cells.size()));
  w.writeInt32(static_cast<int32_t>(g.pieces.size()));
  w.writeInt32(static_cast<int32_t>(g.bombs.size()));
  w.writeInt32(g.bombCounter);
  for (const SavedCell& c : g.cells) {
    w.writeInt32(c.minoIndex);
    w.writeFloat(c.x);
    w.writeFloat(c.y);
    w.writeFloat(c.z);
  }
  for (const SavedPiece& p : g.pieces) {
    w.writeString(p.name);
    w.writeFloat(p.x);
    w.writeFloat(p.y);
    w.writeFloat(p.z);
    w.writeFloat(p.angle);
    // The number of colours is not written; the reader takes it from the piece's shape. So colors
    // must hold exactly one entry per cell, or everything after it is read out of step.
    for (int32_t c : p.colors) w.writeInt32(c);
  }
  for (const SavedBomb& b : g.bombs) {
    w.writeInt32(b.value);
    w.writeFloat(b.x);
    w.writeFloat(b.y);
    w.writeFloat(b.z);
  }
  return w;
}

std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes,
                                         const SaveLimits& limits, std::string& error) {
  eng::SaveReader r(bytes);
  SavedGame g;
  int32_t cellCount = 0, pieceCount = 0, bombCount = 0;
  if (!r.readInt32(g.score)) return fail(error, "is too short for its score");
  if (g.score < 0 || g.score > kMaxScore) return fail(error, "holds an impossible score");
  // The three counts come before any record, so each is checked against what
  // the file could hold of its own records at least.
  if (!r.readCount(cellCount, kCellRecordBytes)) return fail(error, "has a bad cell count");
  if (!r.readCount(pieceCount, kPieceRecordBytes)) return fail(error, "has a bad piece count");
  if (!r.readCount(bombCount, kBombRecordBytes)) return fail(error, "has a bad bomb count");
  if (!r.readInt32(g.bombCounter)) return fail(error, "is too short for its bomb counter");
  if (g.bombCounter < 0 || g.bombCounter >= kBombCounterLimit)
    return fail(error, "holds an impossible bomb counter");
  // A cheap early refusal; the one-cell-per-place rule below would stop such a file as well, but
  // only after reading many records.
  if (cellCount > limits.gridWidth * limits.gridHeight)
    return fail(error, "holds more cells than the board");

  // Holds rounded places, so cells at x 2.9 and 3.1 in the same row clash.
  std::set<std::pair<int, int>> taken;
  for (int32_t i = 0; i < cellCount; ++i) {
    SavedCell c;
    // The || chain reads the fields from left to right, in the order they were written, and stops
    // at the first failure.
    if (!r.readInt32(c.minoIndex) || !r.readFloat(c.x) || !r.readFloat(c.y) || !r.readFloat(c.z))
      return fail(error, "ends inside a cell record");
    int cx = 0, cy = 0;
    if (!onBoard(c.x, c.y, limits, cx, cy) || !finite(c.z))
      return fail(error, "holds a cell off the board");
    if (!validColor(c.minoIndex, limits)) return fail(error, "holds a cell of an unknown colour");
    if (!taken.insert({cx, cy}).second) return fail(error, "holds two cells on one place");
    g.cells.push_back(c);
  }
  for (int32_t i = 0; i < pieceCount; ++i) {
    SavedPiece p;
    if (!r.readString(p.name, 64) || !r.readFloat(p.x) || !r.readFloat(p.y) || !r.readFloat(p.z) ||
        !r.readFloat(p.angle))
      return fail(error, "ends inside a piece record");
    // Has to be known before the colours, because the shape says how many follow: BL_Tet_I_1 has
    // one, BL_Tet_O_3 nine.
    const PieceShape* shape = findPieceShape(p.name);
    if (!shape) return fail(error, "names an unknown piece");
    if (!finite(p.x) || !finite(p.y) || !finite(p.z))
      return fail(error, "holds a piece at an impossible place");
    // The angle lies from 0 up to but not including 360, so a full turn has to be stored as 0.
    if (!std::isfinite(p.angle) || p.angle < 0 || p.angle >= 360)
      return fail(error, "holds a piece at an impossible angle");
    for (size_t k = 0; k < shape->cells.size(); ++k) {
      int32_t c = 0;
      if (!r.readInt32(c)) return fail(error, "ends inside a piece's colours");
      if (!validColor(c, limits)) return fail(error, "holds a piece cell of an unknown colour");
      p.colors.push_back(c);
    }
    g.pieces.push_back(std::move(p));
  }
  for (int32_t i = 0; i < bombCount; ++i) {
    SavedBomb b;
    if (!r.readInt32(b.value) || !r.readFloat(b.x) || !r.readFloat(b.y) || !r.readFloat(b.z))
      return fail(error, "ends inside a bomb record");
    int cx = 0, cy = 0;
    if (!onBoard(b.x, b.y, limits, cx, cy) || !finite(b.z))
      return fail(error, "holds a bomb off the board");
    // A stored bomb has at least one placement left; 0 is refused.
    if (b.value < 1 || b.value > kMaxBombValue)
      return fail(error, "holds a bomb with an impossible count");
    g.bombs.push_back(b);
  }
  return g;
}

}  // namespace block
