/*
 * Moves the sprite's alpha in a straight line toward shownAlpha or 0, as "glow_bool" says,
 * stopping exactly at the target; with the defaults, a frame of 0.016 seconds moves it by 0.12.
 */
#include "block/frame_glow.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"

namespace block {

void FrameGlow::update() {
  auto* animator = object().getComponent<eng::Animator>();
  auto* sprite = object().getComponent<eng::SpriteRenderer>();
  if (!animator || !sprite) return;
  const float target = animator->getBool("glow_bool") ? shownAlpha : 0.0f;
  const float step = shownAlpha * static_cast<float>(time().deltaTime) / fadeSeconds;
  if (sprite->color.a < target)
    sprite->color.a = std::min(target, sprite->color.a + step);
  else
    sprite->color.a = std::max(target, sprite->color.a - step);
}

}  // namespace block
