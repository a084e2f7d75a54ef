/*
 * Gives components their short type name and passes requests for time, input, routines and delayed
 * calls on through the owning object to its screen or engine. The screen is told which component
 * asks, so these calls need one already added to an object.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace eng {

// A demangled "eng::Component" becomes "Component"; if demangling fails, the raw name is used.
// __cxa_demangle allocates with malloc, hence free, which accepts null.
std::string Component::typeName() const {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string n = (status == 0 && d) ? d : typeid(*this).name();
  std::free(d);
  const auto colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  // Only a change from off to on restarts readyFrame_; enabling an enabled component leaves it.
  if (on && !enabled_ && object_) readyFrame_ = engine().time().frameCount;
  enabled_ = on;
}

Screen& Component::screen() const {
  assert(object_ && "component used before it was added to an object");
  return object_->screen();
}
Engine& Component::engine() const {
  return screen().engine();
}
const Time& Component::time() const {
  return engine().time();
}
const Input& Component::input() const {
  return engine().input();
}

RoutineHandle Component::startRoutine(Routine r) {
  return screen().startRoutine(*this, std::move(r));
}

// h is reset too, so the caller's handle no longer refers to the stopped routine.
void Component::stopRoutine(RoutineHandle& h) {
  h.stop();
  h = RoutineHandle();
}

void Component::stopAllRoutines() {
  screen().stopRoutinesOf(*this);
}

void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
  screen().addInvoke(*this, name, delay, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) {
  screen().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
  screen().cancelInvoke(*this, {});
}
bool Component::isInvoking(const std::string& name) const {
  return screen().isInvoking(*this, name);
}

}  // namespace eng
