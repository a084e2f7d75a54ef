#pragma once
// Keeps a score-panel text inside its column: a number that grows past the
// column's width is drawn smaller instead of running into its neighbours.

#include <cstddef>
#include <string>

#include "engine/component.h"

namespace breaker {

class Breaker_HudFit : public eng::Component {
 public:
  Breaker_HudFit(float baseFont, float maxWidth) : baseFont(baseFont), maxWidth(maxWidth) {}
  float baseFont;  // the font size the text is designed at, canvas units
  float maxWidth;  // the column's width, canvas units

  // An upper bound of the panel font's advance per character, as a share of
  // the font size (digits and capitals).
  static constexpr float kAdvance = 0.6f;
  // The font size that keeps a text of this many characters within maxWidth.
  float fontFor(size_t chars) const;

  std::string typeName() const override { return "Breaker_HudFit"; }
};

}  // namespace breaker
