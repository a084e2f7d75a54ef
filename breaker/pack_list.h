#pragma once
// The pack list's window on its entries: which entry is chosen (by keys and
// pad, always shown when chosen) and which comes first of the rows on show
// (moved by a drag or the wheel as well).
//
// Pure: no engine.

#include <cstddef>

namespace breaker {

class ListWindow {
 public:
  explicit ListWindow(size_t rows) : rows_(rows > 0 ? rows : 1) {}

  size_t rows() const { return rows_; }
  size_t count() const { return count_; }
  size_t first() const { return first_; }
  size_t chosen() const { return chosen_; }
  // Rows there is more of than fit, above and below the window.
  bool moreAbove() const { return first_ > 0; }
  bool moreBelow() const { return first_ + rows_ < count_; }

  // A new number of entries: the choice and the window stay within them.
  void setCount(size_t n);
  // Chooses entry i (clamped) and brings it into view.
  void choose(size_t i);
  // The choice by steps (keys): clamped at both ends, brought into view.
  void step(long by);
  // The window by rows (drag, wheel): clamped so it never shows past the end.
  void scroll(long by);
  // Moves the window so that it starts at entry i, clamped.
  void scrollTo(long i);

 private:
  size_t lastFirst() const { return count_ > rows_ ? count_ - rows_ : 0; }
  size_t rows_;
  size_t count_ = 0, first_ = 0, chosen_ = 0;
};

}  // namespace breaker
