#pragma once
// Adapts the game-over screen to tall displays: a taller camera view, the title
// moved up and the buttons down, once, when the screen's objects are created.
// The screen's builder points the five object fields at its objects.

#include "engine/ref.h"
#include "shell/band_resolution_controller.h"

namespace shell {

class ResolutionControllerInGameOver : public BandResolutionController {
 public:
  // Set by the screen's builder: the objects the adaptation moves.
  eng::Ref<eng::Object> titleGameOver;
  eng::Ref<eng::Object> b_retry;
  eng::Ref<eng::Object> b_rate;
  eng::Ref<eng::Object> b_mainMenu;
  eng::Ref<eng::Object> b_share;
  // The TOP 10 button under the lower row, moved with it.
  eng::Ref<eng::Object> b_scores;

 protected:
  std::vector<Move> moves() const override;
};

}  // namespace shell
