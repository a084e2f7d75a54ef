/*
 * Turns level packs into two kinds of text and back, and judges whether a pack can be played. The
 * plain form has a line per row of cells and a separator line closing each level; the share code
 * stores the same cells as run lengths, adds a checksum and spells the bytes in 32 letters and
 * digits. Both readers stop at the first fault, return nothing and leave the reason in error. They
 * share the cell checks, but only the share code reader also demands a playable pack. Writer and
 * reader of the codes must agree on the palette's order.
 */
#include "breaker/level_pack.h"

#include <algorithm>

#include "breaker/brick_codes.h"

namespace breaker {

namespace {

constexpr const char* kPackHeader = "-- Morvane level pack: each block of rows is one level --";
constexpr std::string_view kCodeMark = "MVL";
constexpr char kCodeVersion = '1';
// Letters and digits only, none that is easily misread (no I, L, O or U).
constexpr std::string_view kCodeDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// One byte of a packed level: a palette symbol (0 for an empty cell) times
// this, plus a run length less one.
constexpr int32_t kMaxRun = 11;
// Far more than a full pack of 120 levels takes.
constexpr size_t kMaxCodeChars = 64 * 1024;

std::string cellName(int32_t row, int32_t col) {
  return "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1);
}

// A fault of one cell, with the row it is in.
struct CellFault {
  // Counted from 0; -1 when no single row is to blame. An empty why means there is no fault.
  int32_t row = -1;
  std::string why;
};

CellFault cellFault(const PackLevel& level) {
  const LevelGrid& g = level.grid;
  // The shape comes first, since the loops and the later checks index the grid by it.
  if (g.rows != kPackRows || g.cols != kPackCols) return {-1, "the level is not 14 by 13 cells"};
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.cols; ++c) {
      const int32_t code = g.at(r, c);
      if (code == 0) continue;
      if (!paletteCode(code))
        return {r, cellName(r, c) + " holds " + std::to_string(code) + ", which is no brick"};
      // The grid is stored 13 wide whatever the level's own width, so a brick can sit in a column
      // the level does not have.
      if (c >= level.columns())
        return {r, cellName(r, c) + " lies beyond the " + std::to_string(level.columns()) +
                       " columns of the level"};
    }
  return {};
}

std::string playFault(const PackLevel& level) {
  bool brick = false;
  for (int32_t code : level.grid.cells) brick = brick || brickCode(code).counted;
  if (!brick) return "there is no brick to break";
  const std::vector<Cell> sealed = sealedBricks(level.grid, level.columns());
  if (!sealed.empty())
    return "the brick at " + cellName(sealed.front().row, sealed.front().col) +
           " is sealed in by steel";
  return {};
}

// The lines of a text as the level reader cuts them: numbered from 1, empty
// ones dropped.
struct Line {
  size_t number;
  // Points into the text given to cutLines, which must outlive it.
  std::string_view text;
  bool separator;
};

// Empty lines are dropped but still counted, so the numbers match what the player sees in an
// editor. A last line without a newline is kept: end becomes text.size(), and pos then passes it
// and ends the loop.
std::vector<Line> cutLines(std::string_view text) {
  std::vector<Line> lines;
  size_t number = 0, pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    lines.push_back({number, line, line.find("--") != std::string_view::npos});
  }
  return lines;
}

// Finds the word in any case and anywhere in the line, so "-- level 3 SMALL --" counts too.
bool marksSmall(std::string_view separator) {
  std::string lower(separator);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower.find("small") != std::string::npos;
}

std::string where(size_t line) {
  return "line " + std::to_string(line) + ": ";
}

// ---- share codes ----

uint32_t crc32(const std::vector<uint8_t>& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    crc ^= b;
    // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The place in the palette counted from 1, leaving 0 for an empty cell. A code outside the palette
// gives one more than the last symbol, which readShareCode refuses.
int32_t symbolOf(int32_t code) {
  if (code == 0) return 0;
  const std::vector<int32_t>& palette = paletteCodes();
  return static_cast<int32_t>(std::find(palette.begin(), palette.end(), code) - palette.begin()) +
         1;
}

// Only the empty rows below the last brick are left off; those above or between bricks count, as
// they hold the bricks in place.
int32_t usedRows(const LevelGrid& g) {
  int32_t used = 0;
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.cols; ++c)
      if (g.at(r, c) != 0) used = r + 1;
  return used;
}

// Takes five bits at a time from the top. The byte 0xFF gives 31, "Z", and leaves three bits,
// which are padded with zeros to 28, "W". Old bits running off the top of acc do no harm, as fewer
// than five are still wanted when a byte is added.
std::string toDigits(const std::vector<uint8_t>& bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      out += kCodeDigits[(acc >> bits) & 31u];
    }
  }
  if (bits > 0) out += kCodeDigits[(acc << (5 - bits)) & 31u];
  return out;
}

int digitValue(char ch) {
  if (ch == 'O') ch = '0';
  if (ch == 'I' || ch == 'L') ch = '1';
  const size_t at = kCodeDigits.find(ch);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// The order is part of the share code format: moving or inserting a code changes what codes
// already handed out mean. With 21 entries the largest packed byte is 21 * 11 + 10 = 241; one more
// entry still fits a byte, two would not.
const std::vector<int32_t>& paletteCodes() {
  static const std::vector<int32_t> codes = [] {
    std::vector<int32_t> c;
    for (int32_t code = 1; code <= 19; ++code) c.push_back(code);
    c.push_back(22);
    c.push_back(kObstacleCode);
    return c;
  }();
  return codes;
}

bool paletteCode(int32_t code) {
  const std::vector<int32_t>& palette = paletteCodes();
  return std::find(palette.begin(), palette.end(), code) != palette.end();
}

std::string levelFault(const PackLevel& level) {
  const CellFault cell = cellFault(level);
  // playFault runs only on a grid whose shape and cells have passed.
  return cell.why.empty() ? playFault(level) : cell.why;
}

std::string packFault(const LevelPack& pack) {
  if (pack.levels.empty()) return "the pack has no level";
  for (size_t n = 0; n < pack.levels.size(); ++n) {
    const std::string why = levelFault(pack.levels[n]);
    if (!why.empty()) return "level " + std::to_string(n + 1) + ": " + why;
  }
  return {};
}

std::string packText(const LevelPack& pack) {
  std::string out = std::string(kPackHeader) + "\n";
  for (size_t n = 0; n < pack.levels.size(); ++n) {
    const PackLevel& level = pack.levels[n];
    const int32_t rows = usedRows(level.grid);
    // At least one column, so that a row is never written as an empty line, which the reader would
    // drop.
    const int32_t cols = std::max(level.columns(), 1);
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c < cols; ++c) {
        if (c) out += ',';
        out += std::to_string(level.grid.at(r, c));
      }
      out += '\n';
    }
    // The number is for people; readPackText counts the separators instead.
    out += "-- level " + std::to_string(n + 1) + (level.small ? " small" : "") + " --\n";
  }
  return out;
}

std::optional<LevelPack> readPackText(std::string_view text, std::string& error) {
  std::optional<std::vector<LevelGrid>> grids = parseLevelsData(text, kPackRows, kPackCols, error);
  if (!grids) return std::nullopt;
  // Where each level's rows and closing separator are, for the reasons.
  std::vector<std::vector<size_t>> rowLines(1);
  // Separator n closes grid n, whose lines are rowLines[n]. Index 0 is what stands before the
  // first separator, the header line in packText's output, and is no level; hence the loops from 1
  // and the "- 1" on the size.
  std::vector<Line> separators;
  for (const Line& line : cutLines(text)) {
    if (line.separator) {
      separators.push_back(line);
      rowLines.emplace_back();
    } else {
      rowLines.back().push_back(line.number);
    }
  }
  if (!rowLines.back().empty()) {
    error =
        where(rowLines.back().front()) + "rows after the last separator line belong to no level";
    return std::nullopt;
  }
  if (grids->size() < 2) {
    error = "no level: each level's rows end with a separator line (\"-- level 1 --\")";
    return std::nullopt;
  }
  if (grids->size() - 1 > static_cast<size_t>(kPackMaxLevels)) {
    // Names the line closing the first level too many: with a limit of 120, that is separator 121.
    error = where(separators[kPackMaxLevels + 1].number) + "more than " +
            std::to_string(kPackMaxLevels) + " levels";
    return std::nullopt;
  }
  LevelPack pack;
  for (size_t n = 1; n < grids->size(); ++n) {
    PackLevel level;
    level.grid = std::move((*grids)[n]);
    level.small = marksSmall(separators[n].text);
    // As in play, a value below zero is an empty cell.
    for (int32_t& code : level.grid.cells) code = std::max(code, 0);
    const CellFault fault = cellFault(level);
    if (!fault.why.empty()) {
      // A fault in a row is reported at that row's line; one of the whole level, or of a row with
      // no line, at the closing separator.
      const size_t line = fault.row >= 0 && static_cast<size_t>(fault.row) < rowLines[n].size()
                              ? rowLines[n][static_cast<size_t>(fault.row)]
                              : separators[n].number;
      error = where(line) + "level " + std::to_string(n) + ": " + fault.why;
      return std::nullopt;
    }
    // Only the cells were checked, so a level with no brick or a sealed one still loads and can be
    // finished in the editor.
    pack.levels.push_back(std::move(level));
  }
  return pack;
}

std::string shareCode(const LevelPack& pack) {
  std::vector<uint8_t> bytes;
  // The count is stored less one, so that 256 would still fit a byte. An empty pack is written as
  // a count of one with no level after it, which the reader refuses.
  bytes.push_back(static_cast<uint8_t>(std::clamp<size_t>(pack.levels.size(), 1, 256) - 1));
  for (const PackLevel& level : pack.levels) {
    const int32_t rows = usedRows(level.grid);
    // The top bit marks a small level, the low seven hold the rows, at most 14.
    bytes.push_back(static_cast<uint8_t>((level.small ? 0x80 : 0) | rows));
    int32_t symbol = -1, run = 0;
    auto flush = [&] {
      // Three cells of symbol 5 become 5 * 11 + 3 - 1 = 57.
      if (run > 0) bytes.push_back(static_cast<uint8_t>(symbol * kMaxRun + run - 1));
    };
    // Runs go on across row ends but not across levels. Thirteen empty cells make a run of 11 and
    // one of 2, bytes 10 and 1.
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < level.columns(); ++c) {
        const int32_t s = symbolOf(level.grid.at(r, c));
        if (s == symbol && run < kMaxRun) {
          ++run;
          continue;
        }
        flush();
        symbol = s;
        run = 1;
      }
    flush();
  }
  const uint32_t crc = crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(crc >> shift));
  return std::string(kCodeMark) + kCodeVersion + toDigits(bytes);
}

std::optional<LevelPack> readShareCode(std::string_view code, std::string& error) {
  error.clear();
  if (code.size() > kMaxCodeChars) {
    error = "this code is far too long to be a level code";
    return std::nullopt;
  }
  std::string text;
  for (char ch : code) {
    // Spaces, line breaks and hyphens are skipped, so a code may be wrapped or split into groups.
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '-') continue;
    text += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  if (text.size() <= kCodeMark.size() || text.compare(0, kCodeMark.size(), kCodeMark) != 0) {
    error = "this is not a level code";
    return std::nullopt;
  }
  if (text[kCodeMark.size()] != kCodeVersion) {
    error = "this level code comes from a newer version of the game";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = kCodeMark.size() + 1; i < text.size(); ++i) {
    const int v = digitValue(text[i]);
    if (v < 0) {
      error = "this level code holds a character it cannot have";
      return std::nullopt;
    }
    acc = (acc << 5) | static_cast<uint32_t>(v);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  const char* damaged = "this level code is damaged: part of it is missing or changed";
  // What is left over is padding the writer leaves zero, shorter than a digit.
  if (bits >= 5 || (acc & ((1u << bits) - 1)) != 0 || bytes.size() < 5) {
    // Six bytes are 48 bits, or 10 digits with 2 bits of padding. Five bits or more left over mean
    // a digit too many. Five bytes are the least: the level count and the checksum.
    error = damaged;
    return std::nullopt;
  }
  // The checksum is the last four bytes, highest first, and covers all before them.
  uint32_t stored = 0;
  for (size_t i = bytes.size() - 4; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
  bytes.resize(bytes.size() - 4);
  if (crc32(bytes) != stored) {
    error = damaged;
    return std::nullopt;
  }
  size_t at = 0;
  const size_t count = static_cast<size_t>(bytes[at++]) + 1;
  if (count > static_cast<size_t>(kPackMaxLevels)) {
    error = damaged;
    return std::nullopt;
  }
  const int32_t symbols = static_cast<int32_t>(paletteCodes().size()) + 1;
  LevelPack pack;
  for (size_t n = 0; n < count; ++n) {
    // A matching checksum does not prove the layout, so each read is still held to the bytes there
    // are.
    if (at >= bytes.size()) {
      error = damaged;
      return std::nullopt;
    }
    const uint8_t head = bytes[at++];
    PackLevel level;
    level.small = (head & 0x80) != 0;
    const int32_t rows = head & 0x7F;
    if (rows > kPackRows) {
      error = damaged;
      return std::nullopt;
    }
    const int32_t cells = rows * level.columns();
    int32_t filled = 0;
    while (filled < cells) {
      if (at >= bytes.size() || bytes[at] >= symbols * kMaxRun) {
        error = damaged;
        return std::nullopt;
      }
      // Undoes the packing: 57 gives symbol 5 and a run of 3.
      const int32_t symbol = bytes[at] / kMaxRun, run = bytes[at] % kMaxRun + 1;
      ++at;
      if (filled + run > cells) {
        error = damaged;
        return std::nullopt;
      }
      const int32_t value = symbol == 0 ? 0 : paletteCodes()[static_cast<size_t>(symbol - 1)];
      for (int32_t k = 0; k < run; ++k, ++filled) {
        // filled counts in the level's own columns, while the grid is stored kPackCols wide. In a
        // level 8 columns wide, cell 8 would be row 1, column 0, stored at 13.
        const int32_t r = filled / level.columns(), c = filled % level.columns();
        level.grid.cells[static_cast<size_t>(r) * kPackCols + c] = value;
      }
    }
    pack.levels.push_back(std::move(level));
  }
  if (at != bytes.size()) {
    error = damaged;
    return std::nullopt;
  }
  // shareCode does not judge the pack it writes, so an undamaged code can still hold a level that
  // cannot be played.
  if (const std::string why = packFault(pack); !why.empty()) {
    error = "this code cannot be played: " + why;
    return std::nullopt;
  }
  return pack;
}

}  // namespace breaker
