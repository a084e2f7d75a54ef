#pragma once
// Editing a level pack: the level on show, the brush, the cursor that keys and
// pad move, painting and erasing, undo and redo, and the changes to the pack
// (clear, copy, move, add and remove a level, its lattice). The screen draws
// it and feeds it pointer cells, keys and buttons.
//
// Pure: no engine.

#include <cstdint>
#include <vector>

#include "breaker/level_pack.h"

namespace breaker {

class LevelEditor {
 public:
  // An empty pack starts with one empty level.
  explicit LevelEditor(LevelPack pack = {});

  const LevelPack& pack() const { return pack_; }
  int32_t levelIndex() const { return level_; }
  const PackLevel& level() const { return pack_.levels[static_cast<size_t>(level_)]; }
  // Shows another level (clamped to the pack); the history stays.
  void selectLevel(int32_t n);

  // The code a stroke paints: one of paletteCodes().
  int32_t brush() const { return brush_; }
  void setBrush(int32_t code);

  // The cell keys and pad act on, always on the level's lattice.
  Cell cursor() const { return cursor_; }
  void moveCursor(int32_t rows, int32_t cols);

  // A stroke of the pointer. A press on a cell paints it with the brush, or
  // erases it when it holds the brush already; a drag does the same to each
  // cell it enters (paint, or erase cells holding the brush); release ends the
  // stroke, which undoes as one step. Cells beside the lattice are ignored.
  void press(Cell cell);
  void drag(Cell cell);
  void release();
  // Keys and pad: a tap on the cursor's cell.
  void tapCursor();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  bool undo();
  bool redo();

  // Each is one step to undo.
  void clearLevel();
  void copyLevel();            // a copy right after it, shown
  bool moveLevel(int32_t by);  // false at the pack's end
  bool addLevel();             // an empty level right after it; false at 120
  bool removeLevel();          // false for the last one left
  // The small lattice takes 13 columns; back on 11, the two outer ones clear.
  void setSmall(bool small);

  // Steps of undo kept; older ones go.
  static constexpr size_t kHistory = 64;

 private:
  struct Snapshot {
    LevelPack pack;
    int32_t level;
  };
  void remember();
  void set(Cell cell, int32_t code);
  bool onLattice(Cell cell) const;
  void clampCursor();

  LevelPack pack_;
  int32_t level_ = 0;
  int32_t brush_ = 1;
  Cell cursor_{0, 0};
  bool stroke_ = false;
  bool erasing_ = false;
  std::vector<Snapshot> undo_, redo_;
};

}  // namespace breaker
