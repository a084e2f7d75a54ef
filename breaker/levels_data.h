#pragma once
// The Breaker level resource: a text of row lines (brick codes separated by
// commas) and separator lines (any line holding "--"). Each separator closes
// the grid above it; entry 0 is the grid closed by the first separator and is
// never played; rows after the last separator belong to no level.
//
// Pure: no engine, so the reader is fuzzed and tested on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace breaker {

// One level: rows × cols brick codes, row 0 at the top, all zero when made.
struct LevelGrid {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<int32_t> cells;  // row-major

  LevelGrid() = default;
  LevelGrid(int32_t r, int32_t c) : rows(r), cols(c), cells(static_cast<size_t>(r) * c, 0) {}
  // The code at (row, col); 0 outside the grid.
  int32_t at(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row >= rows || col >= cols) return 0;
    return cells[static_cast<size_t>(row) * cols + col];
  }
  bool operator==(const LevelGrid&) const = default;
};

// Cuts the text into level grids of maxRows × maxCols. A piece that is not a
// decimal 32-bit integer (blanks and one sign allowed around it), a level with
// more than maxRows row lines or a row line with more than maxCols values is a
// content fault: nullopt, and error says where ("line 12: ..."). Nothing is
// written outside a grid.
std::optional<std::vector<LevelGrid>> parseLevelsData(std::string_view text, int32_t maxRows,
                                                      int32_t maxCols, std::string& error);

// The content rules a shipped resource also keeps: at least one playable level,
// and every playable level holds at least one brick (a code from 1 to 26),
// since a level ends only when its last brick breaks. Empty when they hold.
std::string checkPlayableLevels(const std::vector<LevelGrid>& levels);

struct Cell {
  int32_t row = 0, col = 0;
  bool operator==(const Cell&) const = default;
};

// The counted bricks of a level laid out in its first `columns` columns that
// the ball can never reach, top to bottom, left to right. The ball is taken to
// be wider than the gap between two neighbouring cells and between the outer
// columns and the side walls, so an obstacle (which never breaks) is a wall
// for it while every other brick breaks on its way: a brick is reachable when
// a path of obstacle-free cells, side by side or one above the other, joins it
// to the open field below the rows or to the corridor above the top row.
std::vector<Cell> sealedBricks(const LevelGrid& level, int32_t columns);

}  // namespace breaker
