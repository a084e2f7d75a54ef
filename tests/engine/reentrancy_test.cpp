// Callbacks that change the scene while the engine walks it: removals, routines,
// pointer events and screen changes. Run under AddressSanitizer, these catch
// use-after-free and skipped objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Runs a callback from one lifecycle hook; records its own onDestroy.
struct Hook : Component {
  std::function<void(Hook&)> onUpdate, onDestroyFn, onClick, onDown;
  std::vector<std::string>* log = nullptr;
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
  void onDestroy() override {
    if (log) log->push_back(object().name);
    if (onDestroyFn) onDestroyFn(*this);
  }
  void onPointerClick(const PointerEvent&) override {
    if (onClick) onClick(*this);
  }
  void onPointerDown(const PointerEvent&) override {
    if (onDown) onDown(*this);
  }
};

}  // namespace

TEST(Reentrancy, OnDestroyThatMovesOrAddsChildrenStillRemovesTheWholeTree) {
  std::vector<std::string> destroyed;  // outlives the world: teardown logs into it
  TestWorld w;
  Object* parent = nullptr;
  Object* keeper = nullptr;
  Ref<Object> a, b, c, late;
  w.open("S", [&](Screen& s) {
    keeper = s.createObject("keeper");
    parent = s.createObject("parent");
    for (const char* n : {"a", "b", "c"})
      s.createObject(n, parent)->addComponent<Hook>()->log = &destroyed;
  });
  a = parent->findChild("a");
  b = parent->findChild("b");
  c = parent->findChild("c");
  // The first child leaves its dying parent from its own onDestroy, adds a
  // component to itself and children to the parent, one of them destroyed at
  // once: none of it may make the removal skip, keep or revisit anything.
  a->getComponent<Hook>()->onDestroyFn = [&](Hook& h) {
    h.object().setParent(keeper);
    for (int i = 0; i < 8; ++i) h.object().addComponent<Component>();
    Object* n = h.screen().createObject("late", parent);
    n->addComponent<Hook>()->log = &destroyed;
    late = n;
    h.screen().destroy(h.screen().createObject("gone", parent));
  };
  w.screen().destroy(parent);
  w.step(1);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "c", "late"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_FALSE(late);
  EXPECT_EQ(keeper->childCount(), 0u);
  EXPECT_EQ(w.screen().find("parent", true), nullptr);
}

TEST(Reentrancy, OnDestroyMayDestroyOthersAndInstantiateDuringRemovalAndTearDown) {
  std::vector<std::string> destroyed;
  TestWorld w;
  w.engine->registry().addTemplate(
      "prefab/Test/Fx", [](Screen& s, Object* parent) { return s.createObject("Fx", parent); });
  w.engine->registry().addScreen("Next", [](Screen& s) { s.createObject("n"); });
  Object *x = nullptr, *y = nullptr;
  w.open("S", [&](Screen& s) {
    x = s.createObject("x");
    y = s.createObject("y");
    x->addComponent<Hook>()->log = &destroyed;
    y->addComponent<Hook>()->log = &destroyed;
  });
  // Each removal asks for the other and leaves an effect behind.
  auto chain = [](Ref<Object> other) {
    return [other](Hook& h) {
      h.screen().destroy(other.get());  // empty once that one is gone
      h.screen().instantiate("prefab/Test/Fx");
      h.screen().destroy(&h.object());  // already marked: harmless
    };
  };
  x->getComponent<Hook>()->onDestroyFn = chain(y);
  y->getComponent<Hook>()->onDestroyFn = chain(x);
  w.screen().destroy(x);
  w.step(1);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(w.screen().findAll("Fx(Clone)").size(), 2u);

  // The same callbacks during a screen change's tear-down.
  destroyed.clear();
  Object* z = w.screen().createObject("z");
  z->addComponent<Hook>()->onDestroyFn = [](Hook& h) {
    h.screen().instantiate("prefab/Test/Fx");
    h.startRoutine([]() -> Routine { co_await nextFrame(); }());
    h.invoke("Later", 0, [] {});
    h.engine().loadScreen("S");  // a request made while leaving waits for the next frame
  };
  w.engine->loadScreen("Next");
  w.step(1);
  EXPECT_EQ(w.screen().name(), "Next");
  w.step(1);
  EXPECT_EQ(w.screen().name(), "S");
}

TEST(Reentrancy, ARoutineMayStopTheOthersOfTheSamePass) {
  TestWorld w;
  Hook* owner = nullptr;
  w.open("S", [&](Screen& s) { owner = s.createObject("o")->addComponent<Hook>(); });
  std::vector<std::string> trace;
  RoutineHandle first, second, third;
  auto body = [&](std::string name, RoutineHandle* victimA, RoutineHandle* victimB) -> Routine {
    for (;;) {
      co_await nextFrame();
      trace.push_back(name);
      if (victimA) owner->stopRoutine(*victimA);
      if (victimB) owner->stopRoutine(*victimB);
    }
  };
  // The second stops the first (already run this pass) and the third (still due).
  first = owner->startRoutine(body("first", nullptr, nullptr));
  second = owner->startRoutine(body("second", &first, &third));
  third = owner->startRoutine(body("third", nullptr, nullptr));
  w.step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "second"}));
  EXPECT_FALSE(first.running());
  EXPECT_FALSE(third.running());
  EXPECT_TRUE(second.running());

  // A routine that ends its owner's object and then waits never resumes.
  int after = 0;
  owner->startRoutine([](Hook* h, int* n) -> Routine {
    co_await nextFrame();
    h->screen().destroy(&h->object());
    co_await endOfFrame();
    ++*n;
    co_await nextFrame();
    ++*n;
  }(owner, &after));
  w.step(3);
  EXPECT_EQ(after, 1);  // the end of its last frame still came
  EXPECT_EQ(w.screen().routineCount(), 0u);
}

TEST(Reentrancy, PointerHandlersMayDestroyInstantiateAndChangeScreens) {
  TestWorld w;
  w.engine->registry().addScreen("Next", [](Screen& s) { s.createObject("n"); });
  Object* button = nullptr;
  w.open("S", [&](Screen& s) {
    button = s.createObject("button");
    button->addComponent<BoxCollider>(Vec2{20, 20});
  });
  auto* h = button->addComponent<Hook>();
  int clicks = 0;
  h->onDown = [&](Hook& self) {
    // Pressing replaces the button by a fresh one on top of it.
    Object* again = self.screen().createObject("button");
    again->addComponent<BoxCollider>(Vec2{20, 20});
    self.screen().destroy(&self.object());
  };
  h->onClick = [&](Hook&) { ++clicks; };
  const Vec2 centre = w.screen().toScreen(*button);
  w.host->press(centre);
  w.step(1);
  w.host->release();
  w.step(1);
  EXPECT_EQ(clicks, 0);  // the pressed object is gone: no release, no click
  EXPECT_EQ(w.screen().findAll("button").size(), 1u);

  // A click that asks for another screen and destroys itself in the same handler.
  auto* h2 = w.screen().find("button")->addComponent<Hook>();
  h2->onClick = [](Hook& self) {
    self.engine().loadScreen("Next");
    self.screen().destroy(&self.object());
  };
  w.host->press(centre);
  w.step(1);
  w.host->release();
  w.step(1);
  EXPECT_EQ(w.screen().name(), "Next");
  w.host->press(centre);  // nothing under the pointer on the new screen
  w.step(1);
  w.host->release();
  w.step(1);
}

TEST(Reentrancy, AConditionThatStopsItsOwnRoutineEndsItQuietly) {
  TestWorld w;
  Hook* owner = nullptr;
  w.open("S", [&](Screen& s) { owner = s.createObject("o")->addComponent<Hook>(); });
  int after = 0, checks = 0;
  // The condition resets its owner (stopping every routine, its own too) and
  // still answers true; the routine must not resume into a freed frame.
  owner->startRoutine([](Hook* h, int* n, int* c) -> Routine {
    int local = 7;
    co_await until([h, c, &local] {
      ++*c;
      h->stopAllRoutines();
      return local == 7;
    });
    ++*n;
  }(owner, &after, &checks));
  w.step(3);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(w.screen().routineCount(), 0u);
}
