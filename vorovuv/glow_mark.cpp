/*
 * Adds each frame's game time to the mark's age, fades alpha linearly from 0.6 to zero, then
 * destroys the owning object.
 */
#include "vorovuv/glow_mark.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"

namespace vorovuv {

void GlowMark::update() {
  age_ += static_cast<float>(time().deltaTime);
  if (auto* sprite = object().getComponent<eng::SpriteRenderer>())
    sprite->color.a = age_ >= lifetime ? 0.0f : 0.6f * (1.0f - age_ / lifetime);
  if (age_ >= lifetime) screen().destroy(&object());
}

}  // namespace vorovuv
