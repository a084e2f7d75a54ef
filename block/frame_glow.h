#pragma once
// The board frame's glow: follows the animator parameter "glow_bool" by
// easing its picture in and out.

#include "engine/component.h"

namespace block {

class FrameGlow : public eng::Component {
 public:
  float shownAlpha = 0.9f;
  float fadeSeconds = 0.12f;  // time to go fully on or off
  void update() override;
};

}  // namespace block
