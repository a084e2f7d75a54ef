// Pointer routing, hit-testing and the shared push-button behaviour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/push_button.h"
#include "engine/render.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Records each click in a list the fixture owns, so a test can tell both that the action ran and
// how often. trace stays null until SetUp sets it, and a click before that would write through a
// null pointer.
struct TraceButton : PushButton {
  std::vector<std::string>* trace = nullptr;
  void onButtonClick() override { trace->push_back("action"); }
};

// Builds one button on a canvas, with the idle and push children it swaps while pressed. trace is
// declared before w, so it is destroyed after the world and outlives the button that points at it.
// The raw pointers belong to the screen and hold only as long as its objects do.
struct PushButtonWorld : ::testing::Test {
  std::vector<std::string> trace;
  TestWorld w;
  TraceButton* button = nullptr;
  Object* idle = nullptr;
  Object* push = nullptr;
  void SetUp() override {
    w.open("S", [&](Screen& s) {
      Object* ui = s.createObject("canvas");
      ui->addComponent<Canvas>();
      Object* b = s.createObject("b_test_gr", ui);
      b->addComponent<BoxCollider>(Vec2{200, 100});
      button = b->addComponent<TraceButton>();
      button->trace = &trace;
      idle = s.createObject("idle", b);
      push = s.createObject("push", b);
      // push starts hidden: this is the released look the button must return to.
      push->setActive(false);
      button->buttonIdle = idle;
      button->buttonPush = push;
    });
  }
  // Canvas origin is the display centre: (270, 480) at 540 × 960.
  Vec2 onButton{270, 480};
  // Same x as onButton, so the difference of 380 in y alone takes the pointer off the button.
  Vec2 offButton{270, 100};
};

// Ctrl+V types what the clipboard holds, and only into a text field with
// focus; a huge clipboard is cut where no character is split.
TEST(Script, PasteTypesTheClipboardIntoTheFocusedField) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  std::string error;
  // The paste command itself succeeds without focus; its text is just dropped.
  EXPECT_TRUE(w.host->runScript("clipboard MVL1 00-5\npaste\n", error)) << error;
  EXPECT_EQ(w.engine->input().text, "");  // no field has focus
  w.engine->setTextInput(true);
  EXPECT_TRUE(w.host->runScript("paste\n", error)) << error;
  EXPECT_EQ(w.engine->input().text, "MVL1 00-5");
  // clipboard with no argument empties it, so this paste types nothing, and the text of the
  // earlier paste is no longer in the input.
  EXPECT_TRUE(w.host->runScript("clipboard\npaste\n", error)) << error;
  EXPECT_EQ(w.engine->input().text, "");
  EXPECT_FALSE(w.host->runScript("paste now\n", error));

  // "é" is two bytes; the one that would be split at the cut goes whole.
  const std::string huge = std::string(kMaxPasted - 1, 'a') + "\xc3\xa9" + "tail";
  // The a's fill kMaxPasted - 1 bytes, so the limit falls between the two bytes of "é". Cutting
  // there would leave half a character, so the result is one byte shorter than the limit.
  const auto cut = pastedText(true, huge);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->type, InputEvent::Type::Text);
  EXPECT_EQ(cut->text, std::string(kMaxPasted - 1, 'a'));
  EXPECT_EQ(pastedText(true, "MVL1")->text, "MVL1");
  EXPECT_FALSE(pastedText(false, "MVL1"));
  EXPECT_FALSE(pastedText(true, ""));
}

}  // namespace

TEST_F(PushButtonWorld, PressLeaveEnterReleaseElsewhereAndClick) {
  w.host->press(onButton);
  w.step();
  EXPECT_TRUE(button->buttonDown);
  EXPECT_TRUE(push->activeSelf());
  EXPECT_FALSE(idle->activeSelf());

  w.host->move(offButton);  // leave
  w.step();
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_FALSE(push->activeSelf());

  w.host->move(onButton);  // enter while held
  w.step();
  EXPECT_TRUE(push->activeSelf());

  w.host->move(offButton);
  w.step();
  w.host->release();  // released elsewhere: no action
  w.step();
  // The release ends the press even though it lands off the button.
  EXPECT_FALSE(button->buttonDown);
  EXPECT_TRUE(trace.empty());

  w.host->press(onButton);
  w.step();
  w.host->release();
  w.step();
  // Exactly one entry: the release outside added none, and a press with its release on the button
  // counts as one click.
  EXPECT_EQ(trace, std::vector<std::string>{"action"});
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_FALSE(push->activeSelf());
  EXPECT_FALSE(button->buttonDown);
}

TEST_F(PushButtonWorld, FullScreenBlockerAboveTheButtonSwallowsTheTap) {
  // The blocker is created after the button under the same canvas, and the later sibling is hit
  // first.
  Object* blocker = w.screen().createObject("zaglushka", w.screen().find("canvas"));
  blocker->addComponent<BoxCollider>(Vec2{10000, 10000});
  EXPECT_EQ(&w.screen().hitTest(onButton)->object(), blocker);
  // tap answers true although the blocker takes the tap, so its result does not tell whether the
  // button was clicked; the trace does.
  ASSERT_TRUE(w.host->tap("b_test_gr"));
  EXPECT_TRUE(trace.empty());
  blocker->setActive(false);
  ASSERT_TRUE(w.host->tap("b_test_gr"));
  EXPECT_EQ(trace, std::vector<std::string>{"action"});
}

TEST(HitTest, UiFirstThenTheWorldNearestTheCameraFirst) {
  TestWorld w;
  w.open("S", [](Screen& s) {
    s.camera().halfHeight = 5;
    Object* far = s.createObject("far");
    far->localPosition = {0, 0, 5};
    far->addComponent<BoxCollider>(Vec2{2, 2});
    Object* near = s.createObject("near");
    near->localPosition = {0, 0, -1};
    near->addComponent<CircleCollider>(1.0f);
    Object* disabled = s.createObject("disabled");
    // Nearest of the three by z, so it would win at the centre if a disabled collider still
    // counted.
    disabled->localPosition = {0, 0, -5};
    disabled->addComponent<BoxCollider>(Vec2{2, 2})->setEnabled(false);
  });
  const Vec2 centre{270, 480};
  // hitTest takes a display position, overlapPoint a world one. The display centre is the world
  // origin here, where near at z -1 wins over far at z 5.
  EXPECT_EQ(w.screen().hitTest(centre)->object().name, "near");
  // (0.9, 0.9) is about 1.27 from the origin: beyond the circle's radius of 1, but inside the box,
  // which reaches 1 each way.
  EXPECT_EQ(w.screen().overlapPoint({0.9f, 0.9f})->object().name, "far");  // outside the circle
  EXPECT_EQ(w.screen().overlapPoint({3, 3}), nullptr);

  Object* ui = w.screen().createObject("canvas");
  ui->addComponent<Canvas>();
  w.screen().createObject("panel", ui)->addComponent<BoxCollider>(Vec2{100, 100});
  EXPECT_EQ(w.screen().hitTest(centre)->object().name, "panel");
}

TEST(Input, HeldMouseCountsAsOneTouchAndKeysHaveEdges) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  w.engine->pushEvent({InputEvent::Type::PointerDown, {10, 10}});
  InputEvent k{InputEvent::Type::KeyDown};
  k.key = Key::Left;
  w.engine->pushEvent(k);
  w.step();
  EXPECT_EQ(w.engine->input().touchCount, 1);
  EXPECT_TRUE(w.engine->input().pointerDown);
  EXPECT_TRUE(w.engine->input().keyDown(Key::Left));
  w.engine->pushEvent(k);  // a repeat is not a new press
  w.step();
  // An edge lasts one frame: the press set pointerDown in the frame before, and now only the held
  // state is left.
  EXPECT_TRUE(w.engine->input().pointerHeld);
  EXPECT_FALSE(w.engine->input().pointerDown);
  EXPECT_TRUE(w.engine->input().key(Key::Left));
  EXPECT_FALSE(w.engine->input().keyDown(Key::Left));
  w.engine->pushEvent({InputEvent::Type::PointerUp, {10, 10}});
  w.step();
  EXPECT_EQ(w.engine->input().touchCount, 0);
  EXPECT_TRUE(w.engine->input().pointerUp);
}

// What is held carries over to a fresh input exactly (a replay starting where
// its recording did): a key held by two sources, the stick inside its
// hysteresis band, the pointer; with no edges, and letting go works as before.
TEST(Input, WhatIsHeldCarriesOverWithoutEdges) {
  Input live;
  auto ev = [](InputEvent::Type t) { return InputEvent{t}; };
  InputEvent key = ev(InputEvent::Type::KeyDown);
  key.key = Key::Left;
  InputEvent pad = ev(InputEvent::Type::PadDown);
  pad.button = PadButton::DpadLeft;
  InputEvent axis = ev(InputEvent::Type::PadAxis);
  axis.axis = PadAxis::LeftY;
  InputEvent down = ev(InputEvent::Type::PointerDown);
  down.pos = {12.5f, 40.f};
  live.beginFrame();
  // Left now has two sources, the keyboard and the d-pad.
  for (const InputEvent& e : {key, pad, down}) live.apply(e);
  axis.value = 0.8f;
  live.apply(axis);
  axis.value = 0.4f;  // under the press threshold, still over the release one
  live.apply(axis);
  // A new frame drops the edges of these events and keeps what is held.
  live.beginFrame();

  Input fresh;
  fresh.setHeld(live.held());
  EXPECT_EQ(fresh.held(), live.held());
  // Key::Down is the telling one: the stick rests at 0.4, too little to press it afresh, so it is
  // down only if setHeld carries the stick's state and not just its value.
  EXPECT_TRUE(fresh.key(Key::Left) && fresh.key(Key::Down) && fresh.pad(PadButton::DpadLeft));
  EXPECT_FALSE(fresh.keyDown(Key::Left) || fresh.keyDown(Key::Down) || fresh.pointerDown);
  EXPECT_TRUE(fresh.pointerHeld);
  EXPECT_EQ(fresh.touchCount, 1);
  EXPECT_EQ(fresh.pointerPos, (Vec2{12.5f, 40.f}));
  // The keyboard lets go; the pad still holds Left. Then the pad and the stick.
  InputEvent keyUp = ev(InputEvent::Type::KeyUp);
  keyUp.key = Key::Left;
  for (Input* in : {&live, &fresh}) {
    in->beginFrame();
    in->apply(keyUp);
    EXPECT_TRUE(in->key(Key::Left));
    // Losing the pad lets go of its d-pad and its stick together: Left loses its last source and
    // Down its only one, so both get a release edge in this frame.
    in->apply(ev(InputEvent::Type::PadRemoved));
    EXPECT_TRUE(in->keyUp(Key::Left) && in->keyUp(Key::Down));
  }
  EXPECT_EQ(fresh.held(), live.held());
}

TEST(Input, AppEventsReachComponentsBeforePointerEvents) {
  TestWorld w;
  struct Listener : Component {
    std::vector<std::string> seen;
    void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void onPointerDown(const PointerEvent&) override { seen.push_back("down"); }
  };
  Listener* l = nullptr;
  w.open("S", [&](Screen& s) {
    Object* o = s.createObject("l");
    // The box lies round the world origin, which shows at the display centre (270, 480), so the
    // press below lands on it.
    o->addComponent<BoxCollider>(Vec2{100, 100});
    l = o->addComponent<Listener>();
  });
  // The pointer event is queued first but must be seen last; focus and pause keep the order they
  // were queued in.
  w.engine->pushEvent({InputEvent::Type::PointerDown, {270, 480}});
  w.engine->pushEvent({InputEvent::Type::FocusLost});
  w.engine->pushEvent({InputEvent::Type::AppPause});
  w.step();
  EXPECT_EQ(l->seen, (std::vector<std::string>{"blur", "pause", "down"}));
}

TEST(Script, PadCommandsAndTheirErrors) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  std::string error;
  // A negative lefty acts as Up. Both keys are still held after the script ends, because nothing
  // in it lets go.
  EXPECT_TRUE(w.host->runScript("pad down dpleft\npad axis lefty -0.9\n", error)) << error;
  EXPECT_TRUE(w.engine->input().key(Key::Left));
  EXPECT_TRUE(w.engine->input().key(Key::Up));
  EXPECT_TRUE(w.host->runScript("pad up dpleft\npad tap a\n", error)) << error;
  EXPECT_FALSE(w.engine->input().key(Key::Left));
  // The edge of the tap's release can still be read once the script has returned.
  EXPECT_TRUE(w.engine->input().padUp(PadButton::A));
  // An unknown button, verb and axis, a value out of range, a missing value, and words too many or
  // too few.
  const char* bad[] = {"pad tap guide",    "pad press a",
                       "pad axis leftx 2", "pad axis leftz 0.5",
                       "pad axis leftx",   "pad axis leftx 0.5 junk",
                       "pad down a b",     "pad"};
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(w.host->runScript(line, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
  }
  EXPECT_TRUE(w.host->runScript("key tap Tab\n", error)) << error;
}
