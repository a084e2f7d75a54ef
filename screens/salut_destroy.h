#pragma once
// A firework that fades out on its own: 90 game seconds after its first frame
// its particle emitter, and those of its children, stop emitting. The object
// itself stays (the particles already out burn away).

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"

namespace screens {

class SalutDestroy : public eng::Component {
 public:
  static constexpr double kLifetime = 90.0;

  eng::Ref<eng::ParticleBurst> salut;
  // The emitter of this object, looked up the first time and kept.
  eng::ParticleBurst* system();

  void start() override;

 private:
  eng::Routine StopEmitting();
};

}  // namespace screens
