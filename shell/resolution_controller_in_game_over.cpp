/*
 * Gives each object two shifts, one per pair entry, with the second larger; buttons that share a
 * pair stay level with each other.
 */
#include "shell/resolution_controller_in_game_over.h"

namespace shell {

std::vector<BandResolutionController::Move> ResolutionControllerInGameOver::moves() const {
  return {
      {titleGameOver.get(), {0.65f, 1.0f}}, {b_retry.get(), {-0.45f, -0.8f}},
      {b_rate.get(), {-0.45f, -0.8f}},      {b_mainMenu.get(), {-0.55f, -1.1f}},
      {b_share.get(), {-0.55f, -1.1f}},     {b_scores.get(), {-0.55f, -1.1f}},
  };
}

}  // namespace shell
