#pragma once
// The look of one firework on the game-over screen: while the emitter on its own
// object is still emitting (a slow trickle of rising sparks), it launches a burst
// of coloured stars every little while at a random spot near itself. When the
// emitter stops (SalutDestroy), no further bursts start. Each burst removes
// itself (ParticleDestroy).

#include <cstdint>
#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace screens {

class Firework : public eng::Component {
 public:
  float interval = 0.85f;   // game seconds between bursts
  float firstDelay = 0;     // before the first burst, so three fireworks fall out of step
  float radius = 1.3f;      // bursts land within this distance of the object
  float burstSpeed = 5.2f;  // initial star speed (the object's units per second)
  float starSize = 0.34f;
  float flashSize = 3.6f;

  void start() override;
  void update() override;

 private:
  void launch();
  void animateFlashes(float dt);
  struct Flash {
    eng::Ref<eng::SpriteRenderer> sprite;
    float age = 0;
  };
  std::vector<Flash> flashes_;
  std::mt19937 gen_;
  float untilNext_ = 0;
  int palette_ = 0;
};

}  // namespace screens
