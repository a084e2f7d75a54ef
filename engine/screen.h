#pragma once
// A screen: the scene tree of one of the app's screens, its camera, its timed
// routines and delayed calls. Built by a registered builder; torn down whole on a
// screen change (every object removed, every routine ended).

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/frame_phase.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {

class Engine;
class Collider;
class Physics;

struct RoutineState {
  Routine::Handle handle{};
  std::weak_ptr<Component> owner;
  Wait wait;
  double due = 0;                              // game clock at which a Seconds wait ends
  long suspendFrame = 0;                       // frame in which it last suspended
  FramePhase suspendPhase = FramePhase::Idle;  // phase in which it last suspended
  bool stopped = false;
  bool running = false;
  ~RoutineState();
};

class Screen {
 public:
  Screen(Engine& engine, std::string name);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  // Game seconds since this screen was loaded.
  double clock() const { return clock_; }

  // Creates an empty object (a root when parent is null). Components added to it
  // during a build or instantiate wake at the end of it; otherwise at once.
  Object* createObject(const std::string& name, Object* parent = nullptr);
  // Builds the registered template at path; the copy is named after the template's
  // last path segment plus "(Clone)"; its components have woken before it returns.
  // Returns nullptr (and logs) for an unknown path.
  Object* instantiate(const std::string& path, Vec3 position = {}, float rotation = 0,
                      Object* parent = nullptr);

  // Marks for removal at the end of the frame (children too). Harmless twice.
  void destroy(Object* obj);
  void destroy(Component* c);

  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
  // First object with that name: active in hierarchy only, or any. Objects marked
  // by destroy() are still found until the end of the frame.
  Object* find(const std::string& name, bool includeInactive = false) const;
  std::vector<Object*> findAll(const std::string& name) const;
  // Depth first over every object, in drawing order for the UI layer.
  void forEachObject(const std::function<void(Object&)>& fn) const;

  // The first component of type T in creation order, on any object.
  template <class T>
  T* findComponent() const {
    for (auto& w : components_)
      if (auto c = w.lock())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The same, for a collaborator the screen's build always makes: its absence
  // is a wiring fault, caught here rather than hidden behind a null test later.
  template <class T>
  T* requireComponent() const {
    T* t = findComponent<T>();
    assert(t && "a component the screen's build makes is missing");
    return t;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (auto& w : components_)
      if (auto c = w.lock())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  // Topmost world collider at a world point (the zero-length ray cast): enabled
  // collider on an active, non-UI object, lowest z first.
  Collider* overlapPoint(Vec2 world) const;
  // Topmost collider under a screen point: UI layer first (reverse drawing
  // order), then the world, nearest the camera first.
  Collider* hitTest(Vec2 screenPx) const;
  // Screen pixels of an object's position (canvas or world).
  Vec2 toScreen(const Object& obj) const;
  Vec3 fromScreen(const Object& space, Vec2 screenPx) const;

  // The screen's physics world (engine/physics.h); it simulates from the first RigidBody on.
  Physics& physics() { return *physics_; }
  const Physics& physics() const { return *physics_; }

  // Game seconds until the next timed routine or delayed call is due: 0 when a
  // routine waits for a frame or a condition, infinity when nothing is timed.
  double secondsToNextTimedStep() const;

  // Frame loop only.
  void advanceClock(double scaledDt) { clock_ += scaledDt; }
  void runStartsAndUpdates();
  void runRoutines(FramePhase phase);
  void runInvokes();
  void processRemovals();
  void tearDown();
  void beginBuild() { ++building_; }
  void endBuild();

  // Component services.
  RoutineHandle startRoutine(Component& owner, Routine r);
  void stopRoutinesOf(const Component& owner);
  void addInvoke(Component& owner, const std::string& name, double delay, std::function<void()> fn);
  void cancelInvoke(const Component& owner, const std::string& name);
  bool isInvoking(const Component& owner, const std::string& name) const;
  size_t routineCount() const;

 private:
  friend class Object;
  struct Invoke {
    std::weak_ptr<Component> owner;
    std::string name;
    double due;
    std::function<void()> fn;
    bool cancelled = false;
    long addedFrame = 0;
  };
  void registerComponent(const std::shared_ptr<Component>& c);
  void detach(Object& obj);
  void resume(RoutineState& s, FramePhase phase);

  Engine* engine_;
  std::string name_;
  std::unique_ptr<Physics> physics_;
  Camera camera_;
  double clock_ = 0;
  int building_ = 0;
  std::vector<std::weak_ptr<Component>> pendingAwake_;
  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<std::weak_ptr<Component>> components_;  // creation order
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Invoke> invokes_;
  // Weak: an object made and destroyed inside an onDestroy may be gone before its turn.
  std::vector<std::weak_ptr<Object>> pendingObjects_;
  std::vector<std::weak_ptr<Component>> pendingComponents_;
  bool tornDown_ = false;
};

}  // namespace eng
