/*
 * Shrinks long texts: base 74 and width 180 give five characters size 60.
 */
#include "breaker/hud_fit.h"

#include <algorithm>

namespace breaker {

float Breaker_HudFit::fontFor(size_t chars) const {
  if (chars == 0) return baseFont;
  return std::min(baseFont, maxWidth / (kAdvance * static_cast<float>(chars)));
}

}  // namespace breaker
