/*
 * Moves falling power-ups down and paddle bullets up through one shared helper, and removes each
 * once its trigger meets a matching tag.
 */
#include "breaker/breaker_buffs.h"

#include "breaker/breaker_tags.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

namespace {

// Scaling by deltaTime keeps the speed independent of the frame rate: at 8 units per second, a
// 0.02 s frame moves 0.16.
void moveUp(eng::Component& c, float unitsPerSecond) {
  eng::Vec3 p = c.object().position();
  p.y += unitsPerSecond * static_cast<float>(c.time().deltaTime);
  c.object().setPosition(p);
}

}  // namespace

void Breaker_Buffs::update() {
  moveUp(*this, -kFallSpeed);
}

void Breaker_Buffs::onTriggerEnter(eng::Collider& other) {
  if (other.object().tag == kTagDeathWall) screen().destroy(&object());
}

void Breaker_Bullet::update() {
  moveUp(*this, kSpeed);
}

void Breaker_Bullet::onTriggerEnter(eng::Collider& other) {
  const std::string& tag = other.object().tag;
  if (tag == kTagWall || tag == kTagBrick || tag == kTagObstacle) screen().destroy(&object());
}

}  // namespace breaker
