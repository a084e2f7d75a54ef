/*
 * Lays the line out at start and again when the score's text differs from the one last laid out.
 */
#include "screens/best_score_row.h"

#include <algorithm>

#include "engine/object.h"

namespace screens {

void BestScoreRow::start() {
  layout();
}

void BestScoreRow::update() {
  if (value && value->text != laidOut_) layout();
}

void BestScoreRow::layout() {
  if (!caption || !value) return;
  laidOut_ = value->text;
  const float valueWidth = digitWidth * static_cast<float>(laidOut_.size());
  const float width = captionWidth + gap + valueWidth;
  // Caption and score meet at split; the pair's estimated middle sits at 0.
  const float split = -width * 0.5f + captionWidth;
  caption->align = eng::TextLabel::Align::Right;
  // For "120" the width is 1.85 + 0.4 + 1.35 = 3.6, so the caption ends at 0.05, the score starts
  // at 0.45 and the pair spans -1.8 to 1.8.
  caption->object().localPosition.x = split;
  value->align = eng::TextLabel::Align::Left;
  value->object().localPosition.x = split + gap;
  if (pill) pill->size.x = std::max(minPillWidth, width + 2 * pillPadding);
}

}  // namespace screens
