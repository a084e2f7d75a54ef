/*
 * Starts a routine that waits kLifetime, then has the screen destroy this object.
 */
#include "screens/self_destroy_2.h"

#include "engine/screen.h"

namespace screens {

void SelfDestroy_2::start() {
  startRoutine(DestroyLater());
}

eng::Routine SelfDestroy_2::DestroyLater() {
  co_await eng::seconds(kLifetime);
  screen().destroy(&object());
}

}  // namespace screens
