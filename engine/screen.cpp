/*
 * Runs one screen's object tree: wakes and updates components, steps coroutines and delayed calls,
 * answers point queries and removes what was destroyed. Ownership runs from roots_ down through
 * each object's children, while components_ and the pending lists hold weak pointers. Removal
 * takes two steps: destroy() flags and queues, then processRemovals() calls onDestroy and
 * detaches. Callbacks may change the tree or the lists at almost any point, so the loops work on
 * snapshots or indices, and cancelled entries are marked first and erased later.
 */
#include "engine/screen.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/physics.h"

namespace eng {

namespace {
constexpr double kClockEpsilon = 1e-6;  // absorbs float drift in summed frame times
}

// Frees a coroutine that is still suspended when the last reference goes. Each path that destroys
// the frame earlier also clears handle, so it is not freed twice.
RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

// The state stays in routines_ until runRoutines() sweeps it, so stopping a routine never shifts
// the list under a running loop.
void RoutineHandle::stop() {
  auto s = state_.lock();
  if (!s || s->stopped) return;
  s->stopped = true;
  // A routine stopping itself is mid-step: its frame is freed once it suspends.
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->stopped && s->handle && !s->handle.done();
}

Screen::Screen(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), physics_(std::make_unique<Physics>(*this)) {}

Screen::~Screen() {
  tearDown();
}

// The parent's list, or roots_, owns the object. The returned pointer owns nothing and is valid
// until the object is removed.
Object* Screen::createObject(const std::string& n, Object* parent) {
  auto obj = std::make_shared<Object>(*this, n);
  Object* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return raw;
}

// During a build awake() is put off, because the rest of the tree may not exist yet. readyFrame_
// holds start() back: a component registered in frame 10 can start in frame 11 at the earliest.
void Screen::registerComponent(const std::shared_ptr<Component>& c) {
  components_.push_back(c);
  physics_->track(c);
  c->readyFrame_ = engine_->time().frameCount;
  if (building_ > 0) {
    pendingAwake_.push_back(c);
  } else {
    c->awoken_ = true;
    c->awake();
  }
}

// Builds nest: a template that instantiates another raises building_ to 2, the inner call lowers
// it to 1 and wakes nothing, and the outer one wakes both sets. The queue is swapped out first
// because an awake() may itself build and refill pendingAwake_.
void Screen::endBuild() {
  if (--building_ > 0) return;
  std::vector<std::weak_ptr<Component>> wake;
  wake.swap(pendingAwake_);
  for (auto& w : wake)
    if (auto c = w.lock(); c && !c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
}

Object* Screen::instantiate(const std::string& path, Vec3 position, float rotation,
                            Object* parent) {
  const auto* builder = engine_->registry().templ(path);
  if (!builder) {
    engine_->log().error("Unknown template: " + path);
    return nullptr;
  }
  beginBuild();
  Object* obj = (*builder)(*this, parent);
  if (obj) {
    const auto slash = path.rfind('/');
    obj->name = (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
    obj->setPosition(position);
    obj->setRotation(rotation);
  }
  // Closes the build even when the builder returned null, or building_ would stay raised and
  // nothing would wake again. Coming after the name and placement are set, it lets awake() see
  // their final values.
  endBuild();
  return obj;
}

// Flags the whole subtree at once but queues only its top; processRemovals() walks down from
// there. A child destroyed earlier is queued on its own as well, and removed_ keeps it from being
// handled twice.
void Screen::destroy(Object* obj) {
  if (!obj || obj->destroyed_) return;
  std::function<void(Object&)> mark = [&](Object& o) {
    o.destroyed_ = true;
    for (auto& c : o.components_) c->destroyed_ = true;
    for (auto& ch : o.children_) mark(*ch);
  };
  mark(*obj);
  pendingObjects_.push_back(obj->weak_from_this());
}

void Screen::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroyed_ = true;
  pendingComponents_.push_back(c->weak_from_this());
}

Object* Screen::find(const std::string& n, bool includeInactive) const {
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (!found && o.name == n && (includeInactive || o.activeInHierarchy())) found = &o;
  });
  return found;
}

std::vector<Object*> Screen::findAll(const std::string& n) const {
  std::vector<Object*> out;
  forEachObject([&](Object& o) {
    if (o.name == n) out.push_back(&o);
  });
  return out;
}

// Parents come before their children. Indices are used because fn may append objects, which can
// move the vectors; appended ones are visited too if their list is still being walked.
void Screen::forEachObject(const std::function<void(Object&)>& fn) const {
  std::function<void(Object&)> walk = [&](Object& o) {
    fn(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

namespace {
// The first enabled collider in component order stands for the whole object in hit tests.
Collider* enabledCollider(Object& o) {
  if (!o.activeInHierarchy()) return nullptr;
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) return col;
  return nullptr;
}
}  // namespace

Collider* Screen::overlapPoint(Vec2 world) const {
  std::vector<Collider*> candidates;
  forEachObject([&](Object& o) {
    if (o.isUi()) return;
    if (Collider* c = enabledCollider(o)) candidates.push_back(c);
  });
  // Later in the tree is drawn later, so it wins a tie in z.
  std::reverse(candidates.begin(), candidates.end());
  // The sort must be stable to keep the reversed order among equals: tree order A (z 0), B (z 0),
  // C (z -1) is reversed to C, B, A and stays so, which puts B ahead of A.
  std::stable_sort(candidates.begin(), candidates.end(), [](Collider* a, Collider* b) {
    return a->object().position().z < b->object().position().z;
  });
  for (Collider* c : candidates)
    if (c->containsPoint(world)) return c;
  return nullptr;
}

// The same pixel is converted twice: to canvas coordinates for the UI layer and through the camera
// for the world. UI order comes from the tree alone, so z plays no part there.
Collider* Screen::hitTest(Vec2 px) const {
  const Display& d = engine_->display();
  std::vector<Collider*> ui;
  forEachObject([&](Object& o) {
    if (!o.isUi()) return;
    if (Collider* c = enabledCollider(o)) ui.push_back(c);
  });
  const Vec3 cp = screenToCanvas(d, px);
  for (auto it = ui.rbegin(); it != ui.rend(); ++it)
    if ((*it)->containsPoint(cp.xy())) return *it;
  return overlapPoint(screenToWorld(camera_, d, px).xy());
}

Vec2 Screen::toScreen(const Object& obj) const {
  const Display& d = engine_->display();
  return obj.isUi() ? canvasToScreen(d, obj.position()) : worldToScreen(camera_, d, obj.position());
}

// The object only selects canvas or world coordinates; its own position is not used.
Vec3 Screen::fromScreen(const Object& space, Vec2 px) const {
  const Display& d = engine_->display();
  return space.isUi() ? screenToCanvas(d, px) : screenToWorld(camera_, d, px);
}

void Screen::runStartsAndUpdates() {
  // Strong references keep each component alive through both passes, and callbacks can register
  // more without disturbing the loops.
  std::vector<std::shared_ptr<Component>> snapshot;
  snapshot.reserve(components_.size());
  for (auto& w : components_)
    if (auto c = w.lock()) snapshot.push_back(std::move(c));
  // Made or enabled in this frame (by a pointer event, or by an earlier start()): next frame.
  const long frame = engine_->time().frameCount;
  // All due starts run before any update, so a component gets its first update in the frame it
  // starts. Activity is checked again for the update, since a start() may have disabled it.
  for (auto& c : snapshot)
    if (!c->started_ && c->awoken_ && c->readyFrame_ < frame && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->start();
    }
  for (auto& c : snapshot)
    if (c->started_ && c->isActiveAndEnabled()) c->update();
}

// The coroutine has already run to its first wait by the time it arrives here. One that finished
// without waiting is freed at once and gives an empty handle; otherwise the shared state takes
// over the frame from r.
RoutineHandle Screen::startRoutine(Component& owner, Routine r) {
  assert(&owner.screen() == this && "routine owner on another screen");
  Routine::Handle h = r.release();
  if (!h) return {};
  if (h.done()) {
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = owner.weak_from_this();
  s->wait = std::move(h.promise().wait);
  s->suspendFrame = engine_->time().frameCount;
  s->suspendPhase = engine_->phase();
  if (s->wait.kind == Wait::Kind::Seconds) s->due = clock_ + s->wait.seconds;
  routines_.push_back(s);
  return RoutineHandle(s);
}

// While running is set, stop() only marks the state, because a coroutine frame can't be freed
// while it executes; the frame is then destroyed here after it suspends. A finished routine is
// marked stopped too.
void Screen::resume(RoutineState& s, FramePhase phase) {
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.stopped || s.handle.done()) {
    s.stopped = true;
    s.handle.destroy();
    s.handle = {};
    return;
  }
  s.wait = std::move(s.handle.promise().wait);
  s.suspendFrame = engine_->time().frameCount;
  s.suspendPhase = phase;
  // Counted from the current clock, not the previous due time: a wait due at 2.5 but resumed at
  // 2.51 and followed by seconds(0.5) ends at 3.01.
  if (s.wait.kind == Wait::Kind::Seconds) s.due = clock_ + s.wait.seconds;
}

void Screen::runRoutines(FramePhase phase) {
  const long frame = engine_->time().frameCount;
  // Routines started during this pass are not in the copy, and one stopped by an earlier step is
  // caught by the check below.
  std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
  for (auto& sp : snapshot) {
    RoutineState& s = *sp;
    if (s.stopped || !s.handle || s.owner.expired()) continue;
    const bool laterFrame = frame > s.suspendFrame;
    bool ready = false;
    switch (s.wait.kind) {
      case Wait::Kind::NextFrame:
        ready = phase == FramePhase::Routines && laterFrame;
        break;
      case Wait::Kind::Seconds:
        // The tolerance matters when, say, sixty steps of 1/60 add up to slightly less than 1: a
        // one-second wait still ends on that frame.
        ready = phase == FramePhase::Routines && laterFrame && clock_ >= s.due - kClockEpsilon;
        break;
      case Wait::Kind::Until:
        if (phase == FramePhase::Routines && laterFrame && s.wait.pred) {
          // The condition may stop this very routine: its frame is kept until
          // the check returns, and a stopped routine is not resumed.
          s.running = true;
          ready = s.wait.pred();
          s.running = false;
          if (s.stopped && s.handle) {
            s.handle.destroy();
            s.handle = {};
          }
          ready = ready && !s.stopped;
        }
        break;
      case Wait::Kind::EndOfFrame:
        // A wait begun in an earlier phase ends in this same frame; one begun during EndOfFrame
        // waits for the next, so a loop on endOfFrame() steps once per frame. This relies on the
        // declaration order of FramePhase.
        ready = phase == FramePhase::EndOfFrame &&
                (laterFrame || s.suspendPhase < FramePhase::EndOfFrame);
        break;
      case Wait::Kind::None:
        ready = phase == FramePhase::Routines && laterFrame;
        break;
    }
    if (ready) resume(s, phase);
  }
  std::erase_if(routines_, [](auto& s) { return s->stopped || !s->handle || s->owner.expired(); });
}

// Overdue entries count as 0. With the clock at 5, a routine due at 5.5 and a call due at 5.2, the
// result is about 0.2.
double Screen::secondsToNextTimedStep() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& s : routines_) {
    if (s->stopped || !s->handle || s->owner.expired()) continue;
    if (s->wait.kind != Wait::Kind::Seconds) return 0;
    next = std::min(next, std::max(0.0, s->due - clock_));
  }
  for (const auto& i : invokes_)
    if (!i.cancelled && !i.owner.expired()) next = std::min(next, std::max(0.0, i.due - clock_));
  return next;
}

void Screen::stopRoutinesOf(const Component& owner) {
  for (auto& s : routines_) {
    auto o = s->owner.lock();
    if (o.get() == &owner) RoutineHandle(s).stop();
  }
}

size_t Screen::routineCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](auto& s) { return !s->stopped && s->handle && !s->owner.expired(); });
}

void Screen::addInvoke(Component& owner, const std::string& n, double delay,
                       std::function<void()> fn) {
  invokes_.push_back({owner.weak_from_this(), n, clock_ + delay, std::move(fn)});
  // Keeps a call with zero delay from running in the frame that added it.
  invokes_.back().addedFrame = engine_->time().frameCount;
}

// Entries are only marked, since erasing would shift the indices runInvokes() is using. An empty
// name cancels every call of the owner.
void Screen::cancelInvoke(const Component& owner, const std::string& n) {
  for (auto& i : invokes_)
    if (i.owner.lock().get() == &owner && (n.empty() || i.name == n)) i.cancelled = true;
}

bool Screen::isInvoking(const Component& owner, const std::string& n) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.owner.lock().get() == &owner && i.name == n) return true;
  return false;
}

void Screen::runInvokes() {
  const long frame = engine_->time().frameCount;
  const size_t n = invokes_.size();  // calls added while running wait for the next frame
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || invokes_[k].addedFrame >= frame) continue;
    if (invokes_[k].owner.expired() || clock_ < invokes_[k].due - kClockEpsilon) continue;
    // Marked before the call, so fn may schedule itself again under the same name and isInvoking()
    // reports only the new entry.
    invokes_[k].cancelled = true;
    auto fn = invokes_[k].fn;  // the call may add invokes and move the vector
    fn();
  }
  std::erase_if(invokes_, [](auto& i) { return i.cancelled || i.owner.expired(); });
}

void Screen::detach(Object& obj) {
  auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
  std::erase_if(list, [&](auto& c) { return c.get() == &obj; });
}

void Screen::processRemovals() {
  // onDestroy may destroy more: keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    std::vector<std::shared_ptr<Object>> keep;
    std::vector<std::shared_ptr<Component>> keepComponents;
    // The queues are emptied into locals, so anything destroyed by an onDestroy lands in fresh
    // queues and is handled in the next round.
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& w : objects)
      if (auto o = w.lock()) keep.push_back(std::move(o));
    for (auto& w : comps)
      if (auto c = w.lock()) keepComponents.push_back(std::move(c));

    for (auto& c : keepComponents) {
      Object* owner = c->object_;
      if (!owner) continue;
      stopRoutinesOf(*c);
      cancelInvoke(*c, {});
      c->onDestroy();
      // Leaving the owner's list now, before the objects are handled, keeps onDestroy from being
      // called a second time when the owner is removed in the same round.
      std::erase_if(owner->components_, [&](auto& x) { return x == c; });
    }
    // The whole subtree is taken first: onDestroy may move a child elsewhere or
    // add one, and neither may make the walk skip a sibling or keep a removed object.
    std::vector<std::shared_ptr<Object>> tree;
    auto collect = [&](Object& root) {
      // Children are pushed in reverse so that they are popped in tree order: for children A and
      // B, B goes on first and A comes off first. removed_ stops an object reached by two routes
      // from being collected twice.
      std::vector<Object*> todo{&root};
      while (!todo.empty()) {
        Object* x = todo.back();
        todo.pop_back();
        if (x->removed_) continue;
        x->removed_ = x->destroyed_ = true;
        for (auto& c : x->components_) c->destroyed_ = true;
        tree.push_back(x->shared_from_this());
        for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it)
          todo.push_back(it->get());
      }
    };
    for (auto& o : keep) collect(*o);
    // done never goes back, so when late children make the tree grow, only the new entries are
    // processed.
    for (size_t done = 0; done < tree.size();) {
      for (; done < tree.size(); ++done) {
        const auto comps = tree[done]->components_;  // onDestroy may add components
        for (auto& c : comps) {
          stopRoutinesOf(*c);
          cancelInvoke(*c, {});
          c->onDestroy();
        }
      }
      // Children an onDestroy gave to a removed object go with it.
      for (size_t j = 0; j < tree.size(); ++j)
        for (size_t k = 0; k < tree[j]->children_.size(); ++k) collect(*tree[j]->children_[k]);
    }
    // Detached wherever they are now; children of a removed object go with it.
    for (auto& x : tree)
      if (!x->parent_ || !x->parent_->removed_) detach(*x);
    // Dropping the last owners here empties every Ref to them.
  }
  // Waits until the rounds are over, because their local strong references would keep the weak
  // entries from expiring.
  std::erase_if(components_, [](auto& w) { return w.expired(); });
}

void Screen::tearDown() {
  if (tornDown_) return;
  // Set first, so a nested call or the destructor after an explicit teardown does nothing.
  tornDown_ = true;
  // Holds every object until this function returns, so an onDestroy can still reach others in the
  // tree and coroutine frames are freed while those objects exist.
  std::vector<std::shared_ptr<Object>> all;
  forEachObject([&](Object& o) { all.push_back(o.shared_from_this()); });
  for (auto& o : all)
    if (!o->removed_) {
      o->removed_ = true;
      const auto comps = o->components_;  // onDestroy may add components
      for (auto& c : comps) c->onDestroy();
    }
  routines_.clear();
  invokes_.clear();
  pendingObjects_.clear();
  pendingComponents_.clear();
  roots_.clear();
  components_.clear();
}

}  // namespace eng
