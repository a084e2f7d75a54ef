#pragma once
// A short effect that pops in, drifts and fades out, then removes its own
// object: the landing glow, the line signs.

#include "engine/component.h"
#include "engine/math.h"

namespace block {

class EffectFade : public eng::Component {
 public:
  float lifetime = 0.3f;  // game seconds until the object is gone
  float fadeFrom = 0.5f;  // share of the lifetime after which it fades
  float popScale = 1.0f;  // starting scale factor, eased to 1 over the first tenth
  eng::Vec2 drift{};      // world units per second
  float alpha = 1.0f;     // opacity while fully shown
  // Half the effect's width in world units; above 0 its children are moved
  // sideways, once it is made, so that the whole of it is inside the camera's
  // view (the object itself stays where it was made).
  float keepInViewHalfWidth = 0;

  // Once made and placed: moves it into view (keepInViewHalfWidth).
  void awake() override;
  void start() override;
  void update() override;

 private:
  void apply(float opacity);
  float age_ = 0;
  eng::Vec3 baseScale_{1, 1, 1};
};

}  // namespace block
