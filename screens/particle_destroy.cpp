/*
 * Starts a routine that waits out kLifetime, then has the screen destroy the object.
 */
#include "screens/particle_destroy.h"

#include "engine/screen.h"

namespace screens {

void ParticleDestroy::start() {
  startRoutine(DestroyLater());
}

eng::Routine ParticleDestroy::DestroyLater() {
  co_await eng::seconds(kLifetime);
  screen().destroy(&object());
}

}  // namespace screens
