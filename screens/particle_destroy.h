#pragma once
// A particle effect that removes its own object 0.8 game seconds after its first
// frame.

#include "engine/component.h"
#include "engine/routine.h"

namespace screens {

class ParticleDestroy : public eng::Component {
 public:
  static constexpr double kLifetime = 0.8;
  void start() override;

 private:
  eng::Routine DestroyLater();
};

}  // namespace screens
