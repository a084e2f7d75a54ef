// Programmer errors stop a debug build at once instead of corrupting the scene.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestWorld;

struct Probe : eng::Component {
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

TEST(EngineAssertsDeathTest, ProgrammerErrorsAssert) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled out of release builds";
#else
  // The threadsafe style runs the test binary again for each death check instead of continuing
  // from a bare fork, at the cost of repeating the setup below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestWorld w;
  eng::Object* a = nullptr;
  eng::Object* b = nullptr;
  Probe* probe = nullptr;
  w.open("S", [&](eng::Screen& s) {
    a = s.createObject("a");
    b = s.createObject("b", a);
    probe = a->addComponent<Probe>();
  });
  eng::Ref<eng::Object> gone = w.screen().createObject("gone");
  // destroy() takes effect at the end of a frame, so the step is needed before the Ref counts as
  // removed.
  w.screen().destroy(gone.get());
  w.step();

  EXPECT_DEBUG_DEATH(gone->name = "x", "removed");
  // b is already a child of a, so this would close a loop.
  EXPECT_DEBUG_DEATH(a->setParent(b), "cycle");
  EXPECT_DEBUG_DEATH(Probe().screen(), "before it was added");
  // The callback runs from update(), so w.step() is already inside a frame when it asks for
  // another.
  probe->onUpdate = [&] { w.engine->frame(1.0 / 60); };
  EXPECT_DEBUG_DEATH(w.step(), "inside a frame");
  probe->onUpdate = [&] { w.engine->openScreen("S"); };
  EXPECT_DEBUG_DEATH(w.step(), "inside a frame");
#endif
}

}  // namespace
