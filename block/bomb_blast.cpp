/*
 * Plays the explosion: a flash across the view, a growing ring, a bright core, flying shards and a
 * shaking camera. BombBlast::start builds the parts as children and sets off the screen's
 * CameraShake if there is one; update then derives sizes and alphas from the blast's age and
 * destroys the blast at the end. The shake keeps its own age and puts the camera back by itself.
 * Both run on unscaled time, so a stopped game clock does not freeze them.
 */
#include "block/bomb_blast.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace block {

namespace {

constexpr float kTwoPi = 6.2831853f;

// The parts' drawing orders: over the board, its pieces, bombs and signs.
constexpr int kScreenFlashOrder = 9;
constexpr int kRingOrder = 10;
constexpr int kShardOrder = 11;
constexpr int kFlashOrder = 12;
constexpr float kPartsZ = -0.95f;  // in front of a held piece

// Big enough to cover the view of every band around the camera.
constexpr eng::Vec2 kScreenFlashSize{90, 90};
constexpr float kScreenFlashAlpha = 0.55f;
constexpr float kScreenFlashSeconds = 0.22f;
constexpr float kFlashFrom = 1.2f, kFlashTo = 7.5f;  // world units across
constexpr float kFlashGrowSeconds = 0.1f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kRingFrom = 0.8f, kRingTo = 10.0f;
constexpr float kRingSeconds = 0.55f;
constexpr float kShardSeconds = 0.8f;
constexpr float kShardDrag = 1.8f;  // share of the speed lost per second, roughly

const eng::Color kHot = eng::Color::rgb(255, 248, 220);
const eng::Color kFire[] = {eng::Color::rgb(255, 214, 70), eng::Color::rgb(255, 140, 40),
                            eng::Color::rgb(240, 70, 40), eng::Color::rgb(255, 245, 200)};
const eng::Color kRing = eng::Color::rgb(255, 196, 110);

// A fixed spread in 0..1 per shard and use, the same on every run; the game's
// random sequence stays untouched.
float spread(int i, int use) {
  const float v = std::sin(static_cast<float>(i * 12.9898 + use * 78.233)) * 43758.547f;
  // Subtracting the floor brings negative values into range too: -2.3 becomes 0.7. Shard 0 with
  // use 0 takes sin(0), so its spread is 0.
  return v - std::floor(v);
}

// The clamp holds the result at 1 once t has passed the end, so the flash keeps its full size
// while it goes on fading.
float easeOut(float t) {
  const float u = 1 - std::clamp(t, 0.0f, 1.0f);
  return 1 - u * u * u;
}

eng::Object* part(eng::Screen& s, eng::Object* parent, const char* name, const char* sprite,
                  eng::Vec2 size, eng::Color color, int order) {
  eng::Object* o = s.createObject(name, parent);
  auto* r = o->addComponent<eng::SpriteRenderer>(sprite, size);
  r->color = color;
  r->sortingOrder = order;
  return o;
}

}  // namespace

// ---- camera shake ----

void CameraShake::shake() {
  // The resting place is taken only when no shake is running. Otherwise a second shake during the
  // first would record a displaced camera and leave it there; as it is, the second just restarts
  // the age at full strength.
  if (!rest_) rest_ = screen().camera().position;
  age_ = 0;
}

void CameraShake::update() {
  if (!rest_) return;
  age_ += static_cast<float>(time().unscaledDeltaTime);
  if (age_ >= kSeconds) {
    settle();
    return;
  }
  const float fade = 1 - age_ / kSeconds;
  const float a = kAmplitude * fade * fade;
  const eng::Vec3 at = *rest_;
  // Each frame starts from rest_ and not from the last position, so the offsets never add up. The
  // different rates and the phase shift keep the two axes from swinging along one straight line.
  screen().camera().position = {at.x + a * std::sin(age_ * kTwoPi * 23.0f),
                                at.y + a * std::sin(age_ * kTwoPi * 17.0f + 1.3f), at.z};
}

void CameraShake::settle() {
  if (rest_) screen().camera().position = *rest_;
  rest_.reset();
}

// A shake cut short still puts the camera back; after a finished one rest_ is empty and this does
// nothing.
void CameraShake::onDestroy() {
  settle();
}

// ---- blast ----

eng::SpriteRenderer* BombBlast::picture(const eng::Ref<eng::Object>& o) const {
  return o ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

void BombBlast::start() {
  eng::Screen& s = screen();
  eng::Object& self = object();
  const eng::Vec3 at = self.position();
  self.setPosition({at.x, at.y, kPartsZ});
  eng::Color hot = kHot;
  hot.a = kScreenFlashAlpha;
  eng::Object* sf =
      part(s, &self, "blast_screen_flash", "white", kScreenFlashSize, hot, kScreenFlashOrder);
  const eng::Vec3 cam = s.camera().position;
  // Centred on the camera and not on the blast, so it covers the view wherever the bomb stood.
  sf->setPosition({cam.x, cam.y, kPartsZ});
  screenFlash_ = sf;
  ring_ = part(s, &self, "blast_ring", "ring", {kRingFrom, kRingFrom}, kRing, kRingOrder);
  flash_ = part(s, &self, "blast_flash", "particle", {kFlashFrom, kFlashFrom}, kHot, kFlashOrder);
  for (int i = 0; i < kShards; ++i) {
    // Each shard has its own slice of the circle and is shifted by at most 0.8 of it, so the
    // shards fly out on all sides without two sharing a direction.
    const float angle = (static_cast<float>(i) + spread(i, 0) * 0.8f) * kTwoPi / kShards;
    const float speed = 8.0f + 8.0f * spread(i, 1);
    const float size = 0.45f + 0.5f * spread(i, 2);
    eng::Object* o = part(s, &self, "blast_shard", "particle", {size, size},
                          kFire[i % std::size(kFire)], kShardOrder);
    shards_.push_back({o, {std::cos(angle) * speed, std::sin(angle) * speed}, size});
  }
  if (auto* shake = s.findComponent<CameraShake>()) shake->shake();
}

void BombBlast::update() {
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  age_ += dt;
  if (auto* r = picture(screenFlash_))
    r->color.a = kScreenFlashAlpha * std::max(0.0f, 1 - age_ / kScreenFlashSeconds);
  if (auto* r = picture(flash_)) {
    const float d = kFlashFrom + (kFlashTo - kFlashFrom) * easeOut(age_ / kFlashGrowSeconds);
    r->size = {d, d};
    r->color.a = std::max(0.0f, 1 - age_ / kFlashSeconds);
  }
  if (auto* r = picture(ring_)) {
    const float t = age_ / kRingSeconds;
    const float d = kRingFrom + (kRingTo - kRingFrom) * easeOut(t);
    r->size = {d, d};
    r->color.a = std::max(0.0f, 1 - t) * 0.95f;
  }
  const float shardLeft = std::max(0.0f, 1 - age_ / kShardSeconds);
  // Without the lower limit, a frame longer than 1 / 1.8, about 0.56 s, would turn this negative
  // and send the shards backwards. A frame of 0.02 s keeps 0.964 of the speed.
  const float keep = std::max(0.0f, 1 - kShardDrag * dt);
  for (Shard& sh : shards_) {
    eng::Object* o = sh.object.get();
    if (!o) continue;
    sh.velocity = sh.velocity * keep;
    o->localPosition = o->localPosition + eng::Vec3{sh.velocity.x * dt, sh.velocity.y * dt, 0};
    if (auto* r = o->getComponent<eng::SpriteRenderer>()) {
      const float d = sh.size * (0.3f + 0.7f * shardLeft);
      r->size = {d, d};
      r->color.a = shardLeft;
    }
  }
  // The longest fade above is the shards' 0.8 s; a kSeconds below that would cut them off while
  // they can still be seen.
  if (age_ >= kSeconds) screen().destroy(&object());
}

}  // namespace block
