/*
 * Waits out kLifetime in a routine begun by start(), then stops the emitter found on the object
 * and on each descendant.
 */
#include "screens/salut_destroy.h"

#include <functional>

#include "engine/object.h"

namespace screens {

eng::ParticleBurst* SalutDestroy::system() {
  if (!salut) salut = object().getComponent<eng::ParticleBurst>();
  return salut.get();
}

void SalutDestroy::start() {
  startRoutine(StopEmitting());
}

eng::Routine SalutDestroy::StopEmitting() {
  co_await eng::seconds(kLifetime);
  if (auto* s = system()) s->stopEmitting();
  // The function calls itself, so grandchildren and deeper objects are reached too.
  std::function<void(eng::Object&)> stopChildren = [&](eng::Object& o) {
    for (auto* c : o.children()) {
      if (auto* p = c->getComponent<eng::ParticleBurst>()) p->stopEmitting();
      stopChildren(*c);
    }
  };
  stopChildren(object());
}

}  // namespace screens
