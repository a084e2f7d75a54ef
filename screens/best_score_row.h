#pragma once
// The game-over screen's "BEST <score>" line: the caption ends where the score
// begins (plus a gap), and the pair is centred on the object by an estimate of
// the score's width, so a long best score never runs into its caption. The pill
// behind them widens with the score. Relaid out whenever the score text changes.

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace screens {

class BestScoreRow : public eng::Component {
 public:
  eng::Ref<eng::TextLabel> caption;  // right-aligned
  eng::Ref<eng::TextLabel> value;    // left-aligned
  eng::Ref<eng::SpriteRenderer> pill;

  // In the labels' units (world units on the game-over screen).
  float captionWidth = 1.85f;  // "BEST" at the labels' font size
  float digitWidth = 0.45f;    // one digit (or minus sign) at that size
  float gap = 0.4f;            // between caption and score
  float pillPadding = 0.9f;    // pill beyond the text on each side
  float minPillWidth = 5.6f;

  void start() override;
  void update() override;

 private:
  void layout();
  std::string laidOut_;
};

}  // namespace screens
