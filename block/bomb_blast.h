#pragma once
// The explosion of a bomb that ends the game, drawn over its burst so that it
// reads as one at every screen size: a white-hot flash over the whole view, a
// shockwave ring, fiery shards flung out, and a short shake of the camera.
// Only pictures and the camera move; no object of the game changes place, and
// every part is over within a second, long before the game-over hand-over.
// It runs on real time, so nothing that stops the game clock can leave it (or
// the camera) halfway.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace block {

// Shakes the screen's camera about where it rests and puts it back exactly
// there when done (or when removed). One per screen, so that overlapping
// explosions share one resting place.
class CameraShake : public eng::Component {
 public:
  static constexpr float kSeconds = 0.45f;
  static constexpr float kAmplitude = 0.32f;  // world units at the start, easing to 0

  // Starts the shake, or starts it over while one runs.
  void shake();
  bool shaking() const { return rest_.has_value(); }
  void update() override;
  void onDestroy() override;

  std::string typeName() const override { return "CameraShake"; }

 private:
  void settle();
  std::optional<eng::Vec3> rest_;
  float age_ = 0;
};

class BombBlast : public eng::Component {
 public:
  static constexpr float kSeconds = 0.9f;  // until the object removes itself
  static constexpr int kShards = 28;

  // Makes the parts (the object stands where the bomb was) and shakes the camera.
  void start() override;
  void update() override;

  std::string typeName() const override { return "BombBlast"; }

 private:
  struct Shard {
    eng::Ref<eng::Object> object;
    eng::Vec2 velocity;
    float size;
  };
  eng::SpriteRenderer* picture(const eng::Ref<eng::Object>& o) const;
  eng::Ref<eng::Object> screenFlash_, flash_, ring_;
  std::vector<Shard> shards_;
  float age_ = 0;
};

}  // namespace block
