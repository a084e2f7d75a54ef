/*
 * Gives each object a pair of shifts, equal for tiles of one row. The extras row gets the mean of
 * its neighbours: (-0.2 - 0.7) / 2 = -0.45 and (-0.3 - 1.4) / 2 = -0.85.
 */
#include "shell/resolution_controller_in_start.h"

namespace shell {

std::vector<BandResolutionController::Move> ResolutionControllerInStart::moves() const {
  return {
      {title.get(), {0.6f, 1.4f}},         {b_vorovUv_match.get(), {0.2f, 1.0f}},
      {b_block_match.get(), {0.2f, 1.0f}}, {b_block.get(), {0.0f, 0.7f}},
      {b_block_bomb.get(), {0.0f, 0.7f}},  {b_breaker.get(), {-0.2f, 0.5f}},
      {b_mode.get(), {-0.2f, -0.3f}},      {b_policy.get(), {-0.7f, -1.4f}},
      {b_extras.get(), {-0.45f, -0.85f}},
  };
}

}  // namespace shell
