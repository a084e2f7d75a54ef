// The level editor's model: strokes of the pointer and taps of keys and pad
// paint and erase on the level's lattice, undo and redo step through every
// change, and the pack's levels are cleared, copied, moved, added and removed.

#include <gtest/gtest.h>

#include "breaker/level_editor.h"
#include "breaker/pack_list.h"

namespace breaker {
namespace {

int32_t at(const LevelEditor& e, int32_t row, int32_t col) {
  return e.level().grid.at(row, col);
}

TEST(BreakerLevelEditor, StrokesPaintAndEraseOnTheLattice) {
  LevelEditor e;
  e.setBrush(12);
  e.setBrush(23);  // no brick of the palette: the brush stays
  EXPECT_EQ(e.brush(), 12);
  // A drag paints every cell it enters; beside the lattice nothing happens.
  e.press({0, 8});
  e.drag({0, 9});
  e.drag({0, 10});
  e.drag({0, 11});
  e.release();
  EXPECT_EQ(at(e, 0, 8), 12);
  EXPECT_EQ(at(e, 0, 10), 12);
  EXPECT_EQ(at(e, 0, 11), 0);
  e.press({3, 12});
  EXPECT_FALSE(e.canRedo());
  // A press on a cell holding the brush erases, and that stroke erases only
  // cells holding the brush.
  e.setBrush(50);
  e.press({1, 9});
  e.release();
  e.setBrush(12);
  e.press({0, 9});
  e.drag({1, 9});
  e.drag({0, 10});
  e.release();
  EXPECT_EQ(at(e, 0, 8), 12);
  EXPECT_EQ(at(e, 0, 9), 0);
  EXPECT_EQ(at(e, 1, 9), 50);
  EXPECT_EQ(at(e, 0, 10), 0);
  // A drag without a press, or after the release, does nothing.
  e.drag({5, 5});
  EXPECT_EQ(at(e, 5, 5), 0);
  // Each stroke undoes as one step.
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(at(e, 0, 9), 12);
  EXPECT_EQ(at(e, 0, 10), 12);
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(at(e, 1, 9), 0);
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(at(e, 0, 8), 0);
  EXPECT_FALSE(e.undo());
  ASSERT_TRUE(e.redo());
  EXPECT_EQ(at(e, 0, 10), 12);
  // A new change drops what could be redone.
  e.press({7, 7});
  e.release();
  EXPECT_FALSE(e.canRedo());
}

TEST(BreakerLevelEditor, KeysAndPadMoveTheCursorOnTheLatticeAndTap) {
  LevelEditor e;
  e.moveCursor(-3, -3);
  EXPECT_EQ(e.cursor(), (Cell{0, 0}));
  e.moveCursor(20, 20);
  EXPECT_EQ(e.cursor(), (Cell{13, 10}));
  e.setBrush(19);
  e.tapCursor();
  EXPECT_EQ(at(e, 13, 10), 19);
  e.tapCursor();  // again: erased
  EXPECT_EQ(at(e, 13, 10), 0);
  e.setSmall(true);
  e.moveCursor(0, 5);
  EXPECT_EQ(e.cursor(), (Cell{13, 12}));
  e.tapCursor();
  EXPECT_EQ(at(e, 13, 12), 19);
  // Back on 11 columns the outer two clear and the cursor comes inside.
  e.setSmall(false);
  EXPECT_EQ(at(e, 13, 12), 0);
  EXPECT_EQ(e.cursor(), (Cell{13, 10}));
  ASSERT_TRUE(e.undo());
  EXPECT_TRUE(e.level().small);
  EXPECT_EQ(at(e, 13, 12), 19);
}

TEST(BreakerLevelEditor, LevelsOfThePackAndTheirUndo) {
  LevelEditor e;
  e.tapCursor();  // level 1: a brick at the top left
  e.copyLevel();
  EXPECT_EQ(e.pack().levels.size(), 2u);
  EXPECT_EQ(e.levelIndex(), 1);
  EXPECT_EQ(at(e, 0, 0), 1);
  e.clearLevel();
  EXPECT_EQ(at(e, 0, 0), 0);
  EXPECT_EQ(e.pack().levels[0].grid.at(0, 0), 1);
  EXPECT_NE(levelFault(e.level()), "");
  EXPECT_TRUE(e.moveLevel(-1));
  EXPECT_EQ(e.levelIndex(), 0);
  EXPECT_EQ(e.pack().levels[1].grid.at(0, 0), 1);
  EXPECT_FALSE(e.moveLevel(-1));
  EXPECT_TRUE(e.addLevel());
  EXPECT_EQ(e.pack().levels.size(), 3u);
  EXPECT_EQ(e.levelIndex(), 1);
  EXPECT_TRUE(e.removeLevel());
  EXPECT_TRUE(e.removeLevel());
  EXPECT_FALSE(e.removeLevel());
  EXPECT_EQ(e.pack().levels.size(), 1u);
  // Back through every step to the empty start, then forward again.
  const LevelPack end = e.pack();
  int steps = 0;
  while (e.undo()) ++steps;
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(e.pack().levels.size(), 1u);
  EXPECT_EQ(at(e, 0, 0), 0);
  while (e.redo()) --steps;
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(e.pack(), end);

  // A full pack takes no more levels; the history keeps its newest steps.
  LevelEditor full(LevelPack{std::vector<PackLevel>(kPackMaxLevels)});
  EXPECT_FALSE(full.addLevel());
  full.copyLevel();
  EXPECT_EQ(full.pack().levels.size(), static_cast<size_t>(kPackMaxLevels));
  for (size_t n = 0; n < LevelEditor::kHistory + 10; ++n) full.tapCursor();
  steps = 0;
  while (full.undo()) ++steps;
  EXPECT_EQ(steps, static_cast<int>(LevelEditor::kHistory));
}

// The pack list's window: the choice stays on the list and in view; a
// scroll never shows past either end; fewer entries than rows never scroll.
TEST(BreakerPackList, ChoiceAndScrollStayWithinTheList) {
  ListWindow w(4);
  w.setCount(10);
  struct Step {
    const char* what;
    long step, scroll;
    size_t first, chosen;
  };
  const Step steps[] = {
      {"down one", 1, 0, 0, 1},
      {"down past the window", 3, 0, 1, 4},
      {"up past the top", -9, 0, 0, 0},
      {"down past the end", 99, 0, 6, 9},
      {"scroll up", 0, -2, 4, 9},
      {"scroll past the top", 0, -50, 0, 9},
      {"scroll past the end", 0, 50, 6, 9},
      {"up into view", -4, 0, 5, 5},
  };
  for (const Step& s : steps) {
    if (s.step) w.step(s.step);
    if (s.scroll) w.scroll(s.scroll);
    EXPECT_EQ(w.first(), s.first) << s.what;
    EXPECT_EQ(w.chosen(), s.chosen) << s.what;
  }
  EXPECT_TRUE(w.moreAbove());
  EXPECT_TRUE(w.moreBelow());
  w.setCount(3);  // fewer than the rows: all of it shows
  EXPECT_EQ(w.first(), 0u);
  EXPECT_EQ(w.chosen(), 2u);
  w.scroll(1);
  EXPECT_EQ(w.first(), 0u);
  EXPECT_FALSE(w.moreAbove() || w.moreBelow());
  w.setCount(0);
  w.step(1);
  EXPECT_EQ(w.chosen(), 0u);
}

}  // namespace
}  // namespace breaker
