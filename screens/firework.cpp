/*
 * Launches bursts at a fixed interval while the object's own emitter is emitting. Each burst is a
 * child object with a flash and a set of stars; the flashes are also listed here, because their
 * growth and fading are worked out in update().
 */
#include "screens/firework.h"

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "screens/particle_destroy.h"

namespace screens {

namespace {
constexpr std::array<eng::Color, 6> kStarColors = {
    eng::Color::rgb(255, 214, 92),  eng::Color::rgb(255, 110, 150), eng::Color::rgb(120, 220, 255),
    eng::Color::rgb(160, 255, 140), eng::Color::rgb(255, 160, 80),  eng::Color::rgb(200, 150, 255)};
constexpr int kStars = 48;
constexpr float kStarLife = 0.75f;
constexpr float kGravity = 2.2f;
constexpr float kFlashLife = 0.45f;  // the bright star at the burst's centre grows and fades
}  // namespace

void Firework::start() {
  // One draw from the process source; the rest from the firework's own generator.
  gen_.seed(static_cast<uint32_t>(engine().random().range(0, 1 << 30)));
  untilNext_ = firstDelay;
  // A random first colour; launch() then steps through the table, so neighbouring bursts differ.
  palette_ = static_cast<int>(gen_() % kStarColors.size());
}

void Firework::update() {
  const float dt = static_cast<float>(time().deltaTime);
  // Runs before the emitter test so that flashes already launched still fade out after emission
  // has stopped.
  animateFlashes(dt);
  auto* emitter = object().getComponent<eng::ParticleBurst>();
  if (!emitter || !emitter->emitting()) return;
  untilNext_ -= dt;
  if (untilNext_ > 0) return;
  // Adding the interval instead of assigning it carries the overshoot over: at -0.02 the next wait
  // is 0.02 shorter, and the average pace holds.
  untilNext_ += interval;
  launch();
}

void Firework::launch() {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const eng::Color color = kStarColors[palette_++ % kStarColors.size()];
  // The spread is wider than tall: with radius 1, x lies within 1 of the centre and y within 0.6.
  const eng::Vec3 at{u(gen_) * radius, u(gen_) * radius * 0.6f, 0};

  auto* burst = screen().createObject("burst", &object());
  burst->localPosition = at;
  auto* flash =
      burst->addComponent<eng::SpriteRenderer>("firework", eng::Vec2{flashSize, flashSize});
  flash->color = color;
  flash->sortingOrder = 4;
  flashes_.push_back({flash, 0});
  auto* stars = burst->addComponent<eng::ParticleBurst>();
  stars->startColor = color;
  stars->startSize = starSize;
  stars->maxParticles = kStars;
  stars->duration = 0;
  stars->lifetime = kStarLife;
  stars->speed = burstSpeed;
  stars->gravity = kGravity;
  stars->sprite = "particle";
  stars->sortingOrder = 5;
  stars->destroyWhenDone = false;  // ParticleDestroy removes the whole burst
  burst->addComponent<ParticleDestroy>();
}

}  // namespace screens

namespace screens {

void Firework::animateFlashes(float dt) {
  for (auto& f : flashes_) {
    f.age += dt;
    // The burst, and the sprite with it, may be gone before its entry here is dropped.
    if (!f.sprite) continue;
    const float t = f.age / kFlashLife;
    // Grows from 35% to full size while the alpha falls slowly at first: halfway through, the size
    // is 67.5% and the alpha 0.75.
    const float s = flashSize * (0.35f + 0.65f * (t < 1 ? t : 1));
    f.sprite->size = {s, s};
    f.sprite->color.a = t < 1 ? 1 - t * t : 0;
  }
  // An entry that is too old has just been given alpha 0 above, so no visible flash is left behind
  // when it is dropped.
  std::erase_if(flashes_, [](const Flash& f) { return !f.sprite || f.age > kFlashLife; });
}

}  // namespace screens
