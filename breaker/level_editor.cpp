/*
 * Applies edits to a level pack held in memory and keeps its history. A change to the pack first
 * stores a snapshot of the whole pack with the shown level, so undo and redo only exchange
 * snapshots between two stacks. Strokes run press, drag, release and store their snapshot at the
 * press. Whatever may alter the lattice's width ends by clamping the cursor back onto it.
 */
#include "breaker/level_editor.h"

#include <algorithm>

namespace breaker {

LevelEditor::LevelEditor(LevelPack pack) : pack_(std::move(pack)) {
  // level() needs an entry at level_, so from here on the pack holds at least one level.
  if (pack_.levels.empty()) pack_.levels.emplace_back();
  if (pack_.levels.size() > static_cast<size_t>(kPackMaxLevels))
    pack_.levels.resize(static_cast<size_t>(kPackMaxLevels));
}

void LevelEditor::selectLevel(int32_t n) {
  level_ = std::clamp(n, 0, static_cast<int32_t>(pack_.levels.size()) - 1);
  clampCursor();
}

void LevelEditor::setBrush(int32_t code) {
  if (paletteCode(code)) brush_ = code;
}

void LevelEditor::moveCursor(int32_t rows, int32_t cols) {
  cursor_.row += rows;
  cursor_.col += cols;
  clampCursor();
}

void LevelEditor::clampCursor() {
  cursor_.row = std::clamp(cursor_.row, 0, kPackRows - 1);
  cursor_.col = std::clamp(cursor_.col, 0, level().columns() - 1);
}

bool LevelEditor::onLattice(Cell cell) const {
  return cell.row >= 0 && cell.row < kPackRows && cell.col >= 0 && cell.col < level().columns();
}

// Must run before the change it guards. A new change drops the redo steps, which no longer follow
// from this state; a 65th step pushes out the oldest.
void LevelEditor::remember() {
  undo_.push_back({pack_, level_});
  if (undo_.size() > kHistory) undo_.erase(undo_.begin());
  redo_.clear();
}

void LevelEditor::set(Cell cell, int32_t code) {
  pack_.levels[static_cast<size_t>(level_)]
      .grid.cells[static_cast<size_t>(cell.row) * kPackCols + cell.col] = code;
}

void LevelEditor::press(Cell cell) {
  // Ends a stroke left open, so a press beside the lattice cannot go on painting under the old
  // one.
  release();
  if (!onLattice(cell)) return;
  remember();
  stroke_ = true;
  erasing_ = level().grid.at(cell.row, cell.col) == brush_;
  set(cell, erasing_ ? 0 : brush_);
}

void LevelEditor::drag(Cell cell) {
  if (!stroke_ || !onLattice(cell)) return;
  if (!erasing_)
    set(cell, brush_);
  else if (level().grid.at(cell.row, cell.col) == brush_)
    set(cell, 0);
}

void LevelEditor::release() {
  stroke_ = false;
}

void LevelEditor::tapCursor() {
  press(cursor_);
  release();
}

bool LevelEditor::undo() {
  if (undo_.empty()) return false;
  // Ends the stroke, so a drag that goes on after the undo cannot alter the restored pack with no
  // step stored for it.
  release();
  redo_.push_back({pack_, level_});
  pack_ = std::move(undo_.back().pack);
  level_ = undo_.back().level;
  undo_.pop_back();
  clampCursor();
  return true;
}

bool LevelEditor::redo() {
  if (redo_.empty()) return false;
  release();
  undo_.push_back({pack_, level_});
  pack_ = std::move(redo_.back().pack);
  level_ = redo_.back().level;
  redo_.pop_back();
  clampCursor();
  return true;
}

void LevelEditor::clearLevel() {
  remember();
  const bool small = level().small;
  pack_.levels[static_cast<size_t>(level_)] = PackLevel{};
  pack_.levels[static_cast<size_t>(level_)].small = small;
}

void LevelEditor::copyLevel() {
  if (pack_.levels.size() >= static_cast<size_t>(kPackMaxLevels)) return;
  remember();
  const PackLevel copy = level();
  pack_.levels.insert(pack_.levels.begin() + level_ + 1, copy);
  ++level_;
}

bool LevelEditor::moveLevel(int32_t by) {
  const int32_t to = level_ + by;
  if (by == 0 || to < 0 || to >= static_cast<int32_t>(pack_.levels.size())) return false;
  remember();
  PackLevel moved = std::move(pack_.levels[static_cast<size_t>(level_)]);
  // The target counts places after the erase: moving A in A B C by 1 leaves B C, and inserting at
  // 1 gives B A C.
  pack_.levels.erase(pack_.levels.begin() + level_);
  pack_.levels.insert(pack_.levels.begin() + to, std::move(moved));
  level_ = to;
  return true;
}

bool LevelEditor::addLevel() {
  if (pack_.levels.size() >= static_cast<size_t>(kPackMaxLevels)) return false;
  remember();
  PackLevel fresh;
  fresh.small = level().small;
  pack_.levels.insert(pack_.levels.begin() + level_ + 1, fresh);
  ++level_;
  clampCursor();
  return true;
}

bool LevelEditor::removeLevel() {
  if (pack_.levels.size() <= 1) return false;
  remember();
  pack_.levels.erase(pack_.levels.begin() + level_);
  level_ = std::min(level_, static_cast<int32_t>(pack_.levels.size()) - 1);
  clampCursor();
  return true;
}

void LevelEditor::setSmall(bool small) {
  if (level().small == small) return;
  remember();
  PackLevel& l = pack_.levels[static_cast<size_t>(level_)];
  // Set before the loop, whose columns() then gives the new width: only columns the new lattice
  // lacks are emptied.
  l.small = small;
  for (int32_t r = 0; r < kPackRows; ++r)
    for (int32_t c = l.columns(); c < kPackCols; ++c)
      l.grid.cells[static_cast<size_t>(r) * kPackCols + c] = 0;
  clampCursor();
}

}  // namespace breaker
