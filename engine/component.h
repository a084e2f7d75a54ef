#pragma once
// Components: the app's behaviour, attached to scene objects.
//
// Lifecycle (the phases of a frame are in engine/frame_phase.h):
//   awake()      once, when the object is created (for a screen, after its builder
//                made every object; for instantiate, before it returns)
//   start()      once, on the first frame the component is enabled on an active
//                object, before its first update(); a component created or enabled
//                during a frame's updates starts on the next frame
//   update()     every frame while enabled and active, in creation order
//   onDestroy()  when the object (or the component) is removed, at the end of the
//                frame destroy() was called, or when the screen is torn down

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"
#include "engine/routine.h"

namespace eng {

class Object;
class Screen;
class Engine;
struct Input;
struct Time;
class Collider;
struct Collision;

struct PointerEvent {
  Vec2 screenPos;  // pixels, y down
  Vec3 worldPos;   // in the hit object's space: world units, or canvas units on the UI layer
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDestroy() {}

  // Pointer events on this component's object (it needs an enabled collider).
  // Press/enter/leave/drag as they happen; release goes to the pressed object
  // wherever the pointer is; click only when released over that same object.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}

  // App events, in the platform-event phase, before pointer events.
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  // The display changed size (a window resize, fullscreen, a restore), in the
  // platform-event phase before the app events: lay the screen out again for
  // the new size as a fresh build at that size would, leaving game state alone.
  // Runs on every component, active or not, so hidden panels follow too.
  virtual void onDisplayChanged() {}

  // Physics contacts and triggers (engine/physics.h), delivered after the step
  // that produced them to both sides, each once; exits are skipped when the
  // other side has already been removed.
  virtual void onCollisionEnter(const Collision& /*c*/) {}
  virtual void onCollisionExit(const Collision& /*c*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

  // Keyboard and pad navigation (engine/focus.h): whether the focus may rest on
  // this component's object, and which navigation keys (NavClaim bits) the
  // component wants for itself this frame. Asked in the platform-event phase.
  virtual bool focusable() const { return false; }
  virtual unsigned claimedNavigation() const { return 0; }

  // Fields shown in state dumps, under their own names.
  virtual void dumpFields(nlohmann::json& /*out*/) const {}
  // The component's type name as dumps show it (defaults to the C++ class name).
  virtual std::string typeName() const;

  bool enabled() const { return enabled_; }
  // Enabling a component that has not started yet makes it start on the next frame.
  void setEnabled(bool on);
  // Enabled and its object active in hierarchy.
  bool isActiveAndEnabled() const;

  Object& object() const { return *object_; }
  Screen& screen() const;
  Engine& engine() const;
  const Time& time() const;
  const Input& input() const;

  // Starts a routine owned by this component; it has already run to its first wait.
  RoutineHandle startRoutine(Routine r);
  // Stops the routine behind h (harmless if finished) and empties h.
  void stopRoutine(RoutineHandle& h);
  void stopAllRoutines();

  // Named delayed call in game seconds; cancelled by name, ends with the owner.
  void invoke(const std::string& name, double delay, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelAllInvokes();
  bool isInvoking(const std::string& name) const;

 private:
  friend class Object;
  friend class Screen;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool awoken_ = false;
  bool destroyed_ = false;
  long readyFrame_ = 0;  // frame it was created or last enabled in; start() waits for a later one
};

}  // namespace eng
