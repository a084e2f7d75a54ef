/*
 * Keeps the chosen entry and the first visible row within the entry count; choose moves the window
 * just far enough to show the choice, while scrolling leaves the choice alone.
 */
#include "breaker/pack_list.h"

#include <algorithm>

namespace breaker {

void ListWindow::setCount(size_t n) {
  count_ = n;
  chosen_ = n == 0 ? 0 : std::min(chosen_, n - 1);
  first_ = std::min(first_, lastFirst());
}

void ListWindow::choose(size_t i) {
  if (count_ == 0) return;
  chosen_ = std::min(i, count_ - 1);
  if (chosen_ < first_) first_ = chosen_;
  // With 5 rows, choosing entry 7 from the top gives first_ = 3, showing 3 to 7.
  if (chosen_ >= first_ + rows_) first_ = chosen_ + 1 - rows_;
}

void ListWindow::step(long by) {
  const long to = static_cast<long>(chosen_) + by;
  choose(to < 0 ? 0 : static_cast<size_t>(to));
}

void ListWindow::scroll(long by) {
  scrollTo(static_cast<long>(first_) + by);
}

void ListWindow::scrollTo(long i) {
  first_ = i < 0 ? 0 : std::min(static_cast<size_t>(i), lastFirst());
}

}  // namespace breaker
