#pragma once
// Adapts the start screen to tall displays: a taller camera view and the title
// and buttons moved, once, when the screen's objects are created.

#include "engine/ref.h"
#include "shell/band_resolution_controller.h"

namespace shell {

class ResolutionControllerInStart : public BandResolutionController {
 public:
  // Set by the screen's builder: the objects the adaptation moves.
  eng::Ref<eng::Object> title;
  eng::Ref<eng::Object> b_vorovUv_match;
  eng::Ref<eng::Object> b_block_match;
  eng::Ref<eng::Object> b_block;
  eng::Ref<eng::Object> b_block_bomb;
  eng::Ref<eng::Object> b_breaker;
  eng::Ref<eng::Object> b_mode;
  eng::Ref<eng::Object> b_policy;
  // The row of small buttons between the difficulty and policy buttons (HOW
  // TO PLAY, TOP 10): moved halfway between the two.
  eng::Ref<eng::Object> b_extras;

 protected:
  std::vector<Move> moves() const override;
};

}  // namespace shell
