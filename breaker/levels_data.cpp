/*
 * Turns level text into grids of brick codes and checks that they can be played. parseLevelsData
 * walks the text line by line, filling one working grid that a separator moves into the result;
 * checkPlayableLevels then looks at the finished grids. sealedBricks is a separate flood fill that
 * finds bricks shut in by obstacles. The functions share no state.
 */
#include "breaker/levels_data.h"

#include "breaker/brick_codes.h"

#include <algorithm>

namespace breaker {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal 32-bit integer with an optional sign and blanks around it.
std::optional<int32_t> parsePiece(std::string_view piece) {
  std::string_view s = trimBlanks(piece);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    value = value * 10 + (c - '0');
    // Stopping here keeps a long run of digits from overflowing the 64-bit value. The limit is one
    // above INT32_MAX so that the digits of -2147483648 get through; a positive 2147483648 is
    // refused by the range test below.
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string where(size_t lineNo) {
  return "line " + std::to_string(lineNo) + ": ";
}

}  // namespace

std::optional<std::vector<LevelGrid>> parseLevelsData(std::string_view text, int32_t maxRows,
                                                      int32_t maxCols, std::string& error) {
  error.clear();
  if (maxRows <= 0 || maxCols <= 0) {
    error = "level size must be positive";
    return std::nullopt;
  }
  std::vector<LevelGrid> levels;
  LevelGrid grid(maxRows, maxCols);
  int32_t row = 0;
  size_t lineNo = 0;
  size_t pos = 0;
  // With <=, text that ends in a line break yields one last empty line, which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // A file written with "\r\n" line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // This test comes before any number is parsed, so a line such as "5,--3" closes the level too.
    // Rows the level did not give stay 0.
    if (line.find("--") != std::string_view::npos) {
      levels.push_back(std::move(grid));
      grid = LevelGrid(maxRows, maxCols);
      row = 0;
      continue;
    }
    if (row >= maxRows) {
      error = where(lineNo) + "more than " + std::to_string(maxRows) + " rows in level " +
              std::to_string(levels.size());
      return std::nullopt;
    }
    int32_t col = 0;
    size_t p = 0;
    while (p <= line.size()) {
      size_t comma = line.find(',', p);
      if (comma == std::string_view::npos) comma = line.size();
      const std::string_view piece = line.substr(p, comma - p);
      p = comma + 1;
      // An empty piece takes no column: "1,,2" puts 1 in column 0 and 2 in column 1. A piece of
      // blanks alone gets past this and is refused by parsePiece.
      if (piece.empty()) continue;
      const std::optional<int32_t> code = parsePiece(piece);
      if (!code) {
        error = where(lineNo) + "\"" + std::string(piece) + "\" is not a whole number";
        return std::nullopt;
      }
      if (col >= maxCols) {
        error = where(lineNo) + "more than " + std::to_string(maxCols) + " values in a row";
        return std::nullopt;
      }
      grid.cells[static_cast<size_t>(row) * maxCols + col] = *code;
      ++col;
    }
    ++row;
  }
  return levels;
}

std::string checkPlayableLevels(const std::vector<LevelGrid>& levels) {
  if (levels.size() < 2) return "no playable level (the resource needs two separator lines)";
  for (size_t n = 1; n < levels.size(); ++n) {
    bool brick = false;
    for (int32_t code : levels[n].cells) brick = brick || brickCode(code).counted;
    if (!brick) return "level " + std::to_string(n) + " has no brick";
  }
  return {};
}

std::vector<Cell> sealedBricks(const LevelGrid& level, int32_t columns) {
  columns = std::clamp(columns, 0, level.cols);
  // Rows -1 (the corridor above) to level.rows (the open field below).
  const int32_t rows = level.rows + 2;
  auto index = [&](int32_t row, int32_t col) {
    // Row -1 maps to the start of the table: with 14 rows and 11 columns, (-1, 0) is 0, (0, 0) is
    // 11 and (14, 0) is 165, in a table of 176.
    return static_cast<size_t>(row + 1) * columns + col;
  };
  std::vector<char> reached(static_cast<size_t>(rows) * columns, 0);
  std::vector<Cell> todo;
  // The flood starts from the open row below the grid; row -1 lets it cross above the top row and
  // come down another column.
  for (int32_t c = 0; c < columns; ++c) todo.push_back({level.rows, c});
  while (!todo.empty()) {
    const Cell at = todo.back();
    todo.pop_back();
    // The bounds test has to come before index, which does not check its arguments. Several
    // neighbours can push the same cell; the reached test drops the repeats, so the loop ends.
    if (at.row < -1 || at.row > level.rows || at.col < 0 || at.col >= columns) continue;
    if (reached[index(at.row, at.col)] ||
        brickCode(level.at(at.row, at.col)).kind == CellKind::Obstacle)
      continue;
    reached[index(at.row, at.col)] = 1;
    todo.insert(
        todo.end(),
        {{at.row - 1, at.col}, {at.row + 1, at.col}, {at.row, at.col - 1}, {at.row, at.col + 1}});
  }
  std::vector<Cell> sealed;
  for (int32_t r = 0; r < level.rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      if (brickCode(level.at(r, c)).counted && !reached[index(r, c)]) sealed.push_back({r, c});
  return sealed;
}

}  // namespace breaker
