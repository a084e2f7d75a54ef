// Component lifecycle, removal and screen changes.

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/engine.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Writes each lifecycle call as tag:what@frame, for example late:start@3, so one list shows both
// the order and the frame. With events unset it stays silent; with an empty tag the entry starts
// with the colon.
struct Recorder : Component {
  std::vector<std::string>* events = nullptr;
  std::string tag;
  void awake() override { log("awake"); }
  void start() override { log("start"); }
  void update() override { log("update"); }
  void onDestroy() override { log("destroy"); }
  void log(const std::string& what) {
    if (events)
      events->push_back(tag + ":" + what + "@" + std::to_string(engine().time().frameCount));
  }
};

// Static state belongs to the process, not to a screen, so a test that sets it must also reset it.
struct ProcessFlag {
  static inline bool value = false;
};

}  // namespace

TEST(Lifecycle, AwakeAfterTheWholeScreenIsBuiltAndFindWorksInside) {
  TestWorld w;
  struct Finder : Component {
    Recorder* found = nullptr;
    void awake() override { found = screen().findComponent<Recorder>(); }
  };
  Finder* finder = nullptr;
  w.open("S", [&](Screen& s) {
    finder = s.createObject("a")->addComponent<Finder>();
    // If awake ran as soon as a component was added, the finder would look before this recorder
    // existed and find nothing.
    s.createObject("b")->addComponent<Recorder>();  // created after the finder
  });
  ASSERT_NE(finder->found, nullptr);
}

TEST(Lifecycle, StartRunsOnTheFrameAfterEnablingAndBeforeUpdate) {
  std::vector<std::string> ev;  // outlives the world: teardown logs into it
  TestWorld w;
  Recorder* late = nullptr;
  struct Enabler : Component {
    Recorder* target = nullptr;
    void update() override {
      // The recorder was created after the enabler, so its turn in frame 2 is still to come. It
      // must nevertheless wait for frame 3, so creation order does not decide when it starts.
      if (engine().time().frameCount == 2) target->setEnabled(true);
    }
  };
  w.open("S", [&](Screen& s) {
    auto* en = s.createObject("enabler")->addComponent<Enabler>();
    late = s.createObject("late")->addComponent<Recorder>();
    late->events = &ev;
    late->tag = "late";
    // A disabled component still gets its awake; just start and the updates are held back.
    late->setEnabled(false);
    en->target = late;
  });
  w.step(4);
  // Awake at build (frame 0); enabled during frame 2's updates; starts on frame 3.
  EXPECT_EQ(ev, (std::vector<std::string>{"late:awake@0", "late:start@3", "late:update@3",
                                          "late:update@4"}));
}

TEST(Lifecycle, ComponentsMadeOrEnabledBeforeTheUpdatesStillStartOnTheNextFrame) {
  std::vector<std::string> ev;  // outlives the world: teardown logs into it
  TestWorld w;
  struct Spawner : Component {
    std::vector<std::string>* ev = nullptr;
    Recorder* sleeper = nullptr;
    // This start runs in frame 1, so the sleeper enabled by it starts in frame 2.
    void start() override { sleeper->setEnabled(true); }  // one created after this one
    void onPointerClick(const PointerEvent&) override {
      auto* r = object().addComponent<Recorder>();
      // Set after addComponent() has already run awake on the live screen, so the expected list
      // has no clicked:awake entry.
      r->events = ev;
      r->tag = "clicked";
    }
  };
  Object* button = nullptr;
  w.open("S", [&](Screen& s) {
    button = s.createObject("button");
    button->addComponent<BoxCollider>(Vec2{4, 4});
    auto* sp = button->addComponent<Spawner>();
    sp->ev = &ev;
    sp->sleeper = s.createObject("sleeper")->addComponent<Recorder>();
    sp->sleeper->events = &ev;
    sp->sleeper->tag = "sleeper";
    sp->sleeper->setEnabled(false);
  });
  w.step(1);
  // Frame 1 has passed; the press is handled in frame 2 and the release, with its click, in frame
  // 3. The new component then starts in frame 4, where its start comes before any update, the
  // sleeper's included.
  w.host->press(w.screen().toScreen(*button));
  w.step(1);
  w.host->release();
  w.step(2);  // the click lands in frame 3's events, before its updates
  EXPECT_EQ(ev, (std::vector<std::string>{"sleeper:awake@0", "sleeper:start@2", "sleeper:update@2",
                                          "sleeper:update@3", "clicked:start@4", "sleeper:update@4",
                                          "clicked:update@4"}));
}

TEST(Lifecycle, InactiveObjectsNeitherStartNorUpdate) {
  std::vector<std::string> ev;  // outlives the world: teardown logs into it
  TestWorld w;
  Object* parent = nullptr;
  w.open("S", [&](Screen& s) {
    parent = s.createObject("parent");
    parent->setActive(false);
    auto* r = s.createObject("child", parent)->addComponent<Recorder>();
    r->events = &ev;
  });
  w.step(2);
  // An inactive parent holds back the child's start and updates but not its awake.
  EXPECT_EQ(ev, std::vector<std::string>{":awake@0"});
  // Activated between frames 2 and 3, so the child is already updating in frame 3.
  parent->setActive(true);
  w.step(1);
  EXPECT_EQ(ev.back(), ":update@3");
}

TEST(Lifecycle, DestroyedObjectStaysUntilTheEndOfTheFrame) {
  std::vector<std::string> ev;  // outlives the world: teardown logs into it
  TestWorld w;
  Object* parent = nullptr;
  // Refs turn empty once their target is gone, so they can be tested after the removal, when a raw
  // pointer would dangle.
  Ref<Object> child;
  Ref<Recorder> rec;
  w.open("S", [&](Screen& s) {
    parent = s.createObject("parent");
    Object* c = s.createObject("child", parent);
    rec = c->addComponent<Recorder>();
    rec->events = &ev;
    child = c;
  });
  struct Probe : Component {
    std::function<void()> fn;
    void update() override { fn(); }
  };
  bool checkedSameFrame = false;
  // Destroy in one update, then look from a later update of the same frame.
  parent->addComponent<Probe>()->fn = [&] { w.screen().destroy(child.get()); };
  // Added second to the same object, so it updates after the probe that destroys the child. It
  // sees the child marked as destroyed yet still attached, findable and reachable through its Ref.
  parent->addComponent<Probe>()->fn = [&] {
    checkedSameFrame = true;
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_TRUE(child);
    EXPECT_TRUE(child->destroyed());
    EXPECT_NE(w.screen().find("child"), nullptr);
  };
  w.step(1);
  // Shows that the second probe ran; otherwise its checks would count as passed without being
  // made.
  EXPECT_TRUE(checkedSameFrame);
  EXPECT_FALSE(child);
  EXPECT_FALSE(rec);
  EXPECT_EQ(parent->childCount(), 0u);
  // onDestroy runs in the same frame as the destroy call, before the step returns.
  EXPECT_EQ(ev.back(), ":destroy@1");
}

TEST(Lifecycle, ScreenChangeEndsRoutinesButKeepsProcessStateAndTimeScale) {
  int resumed = 0;
  TestWorld w;
  struct Looper : Component {
    int* counter = nullptr;
    void start() override { startRoutine(loop()); }
    Routine loop() {
      // The loop has no end of its own, so the count stops rising only if the screen change ends
      // the routine.
      for (;;) {
        co_await nextFrame();
        ++*counter;
      }
    }
  };
  w.engine->registry().addScreen("Other", [](Screen& s) { s.createObject("x"); });
  w.open("S", [&](Screen& s) { s.createObject("l")->addComponent<Looper>()->counter = &resumed; });
  w.step(3);
  // The routine must have run at least once, or an unchanged count later would prove nothing.
  ASSERT_GT(resumed, 0);
  ProcessFlag::value = true;
  w.engine->time().timeScale = 0.5f;
  w.engine->loadScreen("Other");
  w.step(1);
  ASSERT_EQ(w.screen().name(), "Other");
  // Taken after the frame that changes the screen, so a resume during that frame would not disturb
  // the comparison.
  const int before = resumed;
  w.step(5);
  EXPECT_EQ(resumed, before);
  EXPECT_EQ(w.screen().routineCount(), 0u);
  EXPECT_TRUE(ProcessFlag::value);
  EXPECT_FLOAT_EQ(w.engine->time().timeScale, 0.5f);
  // Five frames at half speed give 5 * 0.5 / 60, about 0.0417 seconds. The old screen's three
  // frames and the changing frame are not in it.
  EXPECT_NEAR(w.screen().clock(), 5 * 0.5 / 60, 1e-9);  // the clock restarted with the screen
  // Reset for the tests that follow in this process.
  ProcessFlag::value = false;
}

TEST(Lifecycle, InstantiateNamesTheCloneAndWakesBeforeReturning) {
  std::vector<std::string> ev;  // outlives the world: teardown logs into it
  TestWorld w;
  w.engine->registry().addTemplate("prefab/Test/Thing", [&](Screen& s, Object* parent) {
    Object* o = s.createObject("Thing", parent);
    auto* r = s.createObject("part", o)->addComponent<Recorder>();
    r->events = &ev;
    return o;
  });
  w.open("S", [](Screen&) {});
  // No step follows before the checks, so awake must have run inside the call. The template sets
  // events while building, and the entry appears because awake waits until the template has
  // returned its object.
  Object* clone = w.screen().instantiate("prefab/Test/Thing", {2, 3, 0}, 90);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name, "Thing(Clone)");
  EXPECT_EQ(ev, std::vector<std::string>{":awake@0"});
  EXPECT_FLOAT_EQ(clone->position().x, 2);
  EXPECT_FLOAT_EQ(clone->rotation(), 90);
  // An unknown name is not fatal: the caller gets null and the log gets the name.
  EXPECT_EQ(w.screen().instantiate("prefab/Test/Missing"), nullptr);
  EXPECT_TRUE(w.engine->log().contains("Unknown template: prefab/Test/Missing"));
}

TEST(Lifecycle, TransformsComposeThroughParents) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  Object* p = w.screen().createObject("p");
  p->localPosition = {10, 0, 0};
  p->localRotation = 90;
  p->localScale = {2, 2, 1};
  Object* c = w.screen().createObject("c", p);
  c->localPosition = {1, 0, 0};
  EXPECT_NEAR(c->position().x, 10, 1e-5);
  // Scale comes first, then rotation, then the parent's position: (1, 0) becomes (2, 0), then (0,
  // 2), then (10, 2).
  EXPECT_NEAR(c->position().y, 2, 1e-5);
  c->setParent(nullptr);  // world transform kept
  EXPECT_NEAR(c->localPosition.y, 2, 1e-5);
  // With no parent left, the local scale has to take over the 2 that came from it.
  EXPECT_NEAR(c->localScale.x, 2, 1e-5);
}

TEST(CellRounding, HalvesGoToTheEvenNeighbour) {
  // Rounding halves upwards would turn 2.5 into 3 and so pass over cell 2; here 2.5 gives 2 and
  // 3.5 gives 4. Values off the half go to the nearest cell, as 4.51 does to 5.
  const std::pair<float, int> cases[] = {{2.5f, 2},  {3.5f, 4},  {-2.5f, -2}, {0.49f, 0},
                                         {-0.5f, 0}, {4.51f, 5}, {13.0f, 13}};
  for (auto [in, out] : cases) EXPECT_EQ(roundToCell(in), out) << in;
}

TEST(Settings, SurviveARestartOfTheHost) {
  testing_support::TempDir dir;
  {
    TestWorld w(dir.path);
    struct Writer : Component {
      void update() override { engine().settings().setInt("Score", 42); }
    };
    w.open("S", [](Screen& s) { s.createObject("w")->addComponent<Writer>(); });
    w.step(1);  // written at the end of the frame, without an explicit flush
    // Read while the first world is still alive, so the value must come from the write at the end
    // of the frame and not from teardown.
    Settings peek(dir.path + "/settings.json");
    peek.load();
    EXPECT_EQ(peek.getInt("Score"), 42);
  }
  // Opened after the first world has closed, with the same folder, so the score can reach it only
  // through the file.
  TestWorld again(dir.path);
  EXPECT_EQ(again.engine->settings().getInt("Score"), 42);
  // A key that was not stored reads as an empty string.
  EXPECT_EQ(again.engine->settings().getString("Never"), "");
}
