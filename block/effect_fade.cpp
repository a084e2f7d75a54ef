/*
 * Plays a pop, drift and fade on an object and its whole subtree, then destroys it. awake() may
 * shift the children sideways, start() records the scale that the pop multiplies, and update()
 * derives scale and opacity from the age.
 */
#include "block/effect_fade.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace block {

void EffectFade::awake() {
  if (keepInViewHalfWidth <= 0) return;
  const eng::Camera& cam = screen().camera();
  const float viewHalf = cam.halfHeight * engine().display().aspect();
  // How far the centre may stray from the camera's: with a view half of 5 and a half width of 2,
  // room is 3, so an effect at 4 moves by -1. One wider than the view is centred.
  const float room = std::max(0.0f, viewHalf - keepInViewHalfWidth);
  const float x = object().position().x;
  const float dx = std::clamp(x, cam.position.x - room, cam.position.x + room) - x;
  if (dx == 0) return;
  const float scale = object().lossyScale().x;
  // Children's positions are in the parent's scaled space, so the world shift is divided by that
  // scale.
  for (eng::Object* c : object().children()) c->localPosition.x += scale != 0 ? dx / scale : 0;
}

void EffectFade::start() {
  baseScale_ = object().localScale;
  apply(alpha);
}

void EffectFade::update() {
  const float dt = static_cast<float>(time().deltaTime);
  age_ += dt;
  object().localPosition = object().localPosition + eng::Vec3{drift.x * dt, drift.y * dt, 0};
  const float pop = std::min(1.0f, age_ / std::max(0.001f, lifetime * 0.1f));
  const float s = popScale + (1.0f - popScale) * pop;
  object().localScale = {baseScale_.x * s, baseScale_.y * s, baseScale_.z};
  const float fadeStart = lifetime * fadeFrom;
  // With a lifetime of 0.3 and fadeFrom 0.5, fading starts at 0.15 and is half done at 0.225.
  const float t =
      age_ <= fadeStart ? 0.0f : (age_ - fadeStart) / std::max(0.001f, lifetime - fadeStart);
  apply(alpha * std::clamp(1.0f - t, 0.0f, 1.0f));
  if (age_ >= lifetime) screen().destroy(&object());
}

void EffectFade::apply(float opacity) {
  std::function<void(eng::Object&)> paint = [&](eng::Object& o) {
    if (auto* s = o.getComponent<eng::SpriteRenderer>()) s->color.a = opacity;
    if (auto* t = o.getComponent<eng::TextLabel>()) t->color.a = opacity;
    for (eng::Object* c : o.children()) paint(*c);
  };
  paint(object());
}

}  // namespace block
