// Keyboard and pad navigation: the pad arrives as keys, and the focus moves
// between reachable buttons and presses them through their pointer handlers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/focus.h"
#include "engine/push_button.h"
#include "engine/render.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

struct PadCase {
  const char* button;
  Key key;  // Key::Count: the button counts only as itself
};

TEST(PadInput, ButtonsStandForKeys) {
  const PadCase cases[] = {
      {"a", Key::Return},      {"b", Key::Back},      {"start", Key::Back},
      {"dpup", Key::Up},       {"dpdown", Key::Down}, {"dpleft", Key::Left},
      {"dpright", Key::Right}, {"x", Key::Count},     {"leftshoulder", Key::Count}};
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.button);
    TestWorld w;
    w.open("S", [](Screen&) {});
    const PadButton b = *padButtonFromName(c.button);
    w.host->pad(b, true);
    w.step();
    const Input& in = w.engine->input();
    EXPECT_TRUE(in.pad(b));
    EXPECT_TRUE(in.padDown(b));
    if (c.key != Key::Count) {
      EXPECT_TRUE(in.keyDown(c.key));
      EXPECT_TRUE(in.key(c.key));
    }
    w.host->pad(b, false);
    w.step();
    EXPECT_FALSE(in.pad(b));
    EXPECT_TRUE(in.padUp(b));
    if (c.key != Key::Count) {
      EXPECT_TRUE(in.keyUp(c.key));
    }
  }
  EXPECT_FALSE(padButtonFromName("guide"));
  EXPECT_FALSE(padAxisFromName("leftz"));
}

TEST(PadInput, KeyHeldWhileAnySourceHoldsItWithOneEdgeEachWay) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  const Input& in = w.engine->input();
  w.host->key(Key::Left, true);
  w.step();
  EXPECT_TRUE(in.keyDown(Key::Left));
  w.host->pad(PadButton::DpadLeft, true);  // a second source: no second press
  w.step();
  EXPECT_FALSE(in.keyDown(Key::Left));
  w.host->key(Key::Left, false);  // the pad still holds it
  w.step();
  EXPECT_TRUE(in.key(Key::Left));
  EXPECT_FALSE(in.keyUp(Key::Left));
  w.host->pad(PadButton::DpadLeft, false);
  w.step();
  EXPECT_FALSE(in.key(Key::Left));
  EXPECT_TRUE(in.keyUp(Key::Left));
}

TEST(PadInput, StickHoldsArrowsWithHysteresisAndUnplugReleasesAll) {
  TestWorld w;
  w.open("S", [](Screen&) {});
  const Input& in = w.engine->input();
  w.host->padAxis(PadAxis::LeftX, 0.45f);  // under the threshold
  w.step();
  EXPECT_FALSE(in.key(Key::Right));
  w.host->padAxis(PadAxis::LeftX, 0.8f);
  w.step();
  EXPECT_TRUE(in.keyDown(Key::Right));
  w.host->padAxis(PadAxis::LeftX, 0.4f);  // between off and on: still held
  w.step();
  EXPECT_TRUE(in.key(Key::Right));
  EXPECT_FALSE(in.keyDown(Key::Right));
  w.host->padAxis(PadAxis::LeftX, 0.1f);
  w.step();
  EXPECT_TRUE(in.keyUp(Key::Right));
  w.host->padAxis(PadAxis::LeftY, 1.0f);  // down is positive
  w.step();
  EXPECT_TRUE(in.key(Key::Down));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftY), 1.0f);

  w.host->pad(PadButton::A, true);
  w.step();
  w.engine->pushEvent(InputEvent{InputEvent::Type::PadRemoved});
  w.step();
  EXPECT_FALSE(in.pad(PadButton::A));
  EXPECT_TRUE(in.keyUp(Key::Return));
  EXPECT_TRUE(in.keyUp(Key::Down));
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftY), 0.0f);
}

struct CountingButton : PushButton {
  int clicks = 0;
  void onButtonClick() override { ++clicks; }
};

struct Claimer : Component {
  unsigned claim = kClaimNone;
  unsigned claimedNavigation() const override { return claim; }
};

// Canvas units, origin at the centre: a row of three buttons and one below the
// middle one; a panel can cover the right button.
struct FocusWorld : ::testing::Test {
  TestWorld w;
  CountingButton *left = nullptr, *mid = nullptr, *right = nullptr, *below = nullptr;
  Object* cover = nullptr;
  Claimer* claimer = nullptr;
  void SetUp() override {
    w.open("S", [&](Screen& s) {
      Object* ui = s.createObject("canvas");
      ui->addComponent<Canvas>();
      auto button = [&](const char* name, Vec3 at) {
        Object* b = s.createObject(name, ui);
        b->localPosition = at;
        b->addComponent<BoxCollider>(Vec2{200, 100});
        return b->addComponent<CountingButton>();
      };
      left = button("left", {-300, 200, 0});
      mid = button("mid", {0, 210, 0});  // a little off the row: still the same row
      right = button("right", {300, 200, 0});
      below = button("below", {0, -300, 0});
      cover = s.createObject("cover", ui);
      cover->localPosition = {300, 200, 0};
      cover->addComponent<BoxCollider>(Vec2{300, 300});
      cover->setActive(false);
      claimer = s.createObject("game")->addComponent<Claimer>();
    });
  }
  std::string focused() {
    Object* o = w.engine->focus().focused();
    return o ? o->name : "";
  }
};

}  // namespace

TEST_F(FocusWorld, FirstKeyShowsTheFirstButtonThenArrowsAndTabMove) {
  EXPECT_FALSE(w.engine->focus().visible());
  EXPECT_EQ(Focus::candidates(w.screen()).size(), 4u);
  w.host->keyTap(Key::Right);  // only brings the highlight up
  EXPECT_EQ(focused(), "left");
  EXPECT_TRUE(w.engine->focus().visible());
  struct Move {
    Key key;
    const char* to;
  };
  const Move moves[] = {{Key::Right, "mid"},  {Key::Right, "right"}, {Key::Right, "right"},
                        {Key::Down, "below"}, {Key::Up, "mid"},      {Key::Left, "left"},
                        {Key::Tab, "mid"},    {Key::Tab, "right"},   {Key::Tab, "below"},
                        {Key::Tab, "left"}};
  for (const Move& m : moves) {
    w.host->keyTap(m.key);
    EXPECT_EQ(focused(), m.to) << keyName(m.key);
  }
  const auto r = w.engine->focus().highlight(w.screen());
  ASSERT_TRUE(r);
  // 200 × 100 canvas units at half scale (540 × 960), left of the centre.
  EXPECT_FLOAT_EQ(r->size.x, 100);
  EXPECT_FLOAT_EQ(r->size.y, 50);
  EXPECT_FLOAT_EQ(r->centre.x, 270 - 150);
}

TEST_F(FocusWorld, ReturnPressesThroughThePushButtonAndThePointerHidesTheHighlight) {
  w.host->keyTap(Key::Tab);
  w.host->key(Key::Return, true);
  w.step();
  EXPECT_TRUE(left->buttonDown);  // pushed picture while held, as under a finger
  EXPECT_EQ(left->clicks, 0);
  w.host->key(Key::Return, false);
  w.step();
  EXPECT_FALSE(left->buttonDown);
  EXPECT_EQ(left->clicks, 1);

  // The pad's A is Return.
  w.host->padTap(PadButton::A);
  EXPECT_EQ(left->clicks, 2);

  // Moving away while held lets go without a click.
  w.host->key(Key::Return, true);
  w.step();
  w.host->keyTap(Key::Right);
  w.host->key(Key::Return, false);
  w.step();
  EXPECT_EQ(left->clicks, 2);
  EXPECT_FALSE(left->buttonDown);

  w.host->press({10, 10});
  w.step();
  w.host->release();
  w.step();
  EXPECT_FALSE(w.engine->focus().visible());
}

// On a slow frame a short tap's press and release arrive together: every kind
// of input acts on it as on a longer tap, in the order they came.
TEST_F(FocusWorld, PressAndReleaseWithinOneFrameAreATapOnEveryInputKind) {
  const Vec2 at = Focus::rectOf(w.screen(), left->object())->centre;
  auto pointer = [at](bool touch) {
    return [at, touch](bool down) {
      InputEvent e{down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, at};
      e.touch = touch;
      return e;
    };
  };
  struct Kind {
    const char* what;
    std::function<InputEvent(bool)> event;
    bool needsFocus;
  };
  const Kind kinds[] = {
      {"mouse", pointer(false), false},
      {"touch", pointer(true), false},
      {"Return",
       [](bool down) {
         InputEvent e{down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
         e.key = Key::Return;
         return e;
       },
       true},
      {"pad A",
       [](bool down) {
         InputEvent e{down ? InputEvent::Type::PadDown : InputEvent::Type::PadUp};
         e.button = PadButton::A;
         return e;
       },
       true},
  };
  for (const Kind& k : kinds) {
    if (k.needsFocus) w.host->keyTap(Key::Left);  // the highlight on "left"
    const int before = left->clicks;
    w.engine->pushEvent(k.event(true));
    w.engine->pushEvent(k.event(false));
    w.step();
    EXPECT_EQ(left->clicks, before + 1) << k.what;
    EXPECT_FALSE(left->buttonDown) << k.what;

    // Held, then let go and pressed again within one frame: a click, and held again.
    w.engine->pushEvent(k.event(true));
    w.step();
    w.engine->pushEvent(k.event(false));
    w.engine->pushEvent(k.event(true));
    w.step();
    EXPECT_EQ(left->clicks, before + 2) << k.what;
    EXPECT_TRUE(left->buttonDown) << k.what;
    w.engine->pushEvent(k.event(false));
    w.step();
    EXPECT_EQ(left->clicks, before + 3) << k.what;
    EXPECT_FALSE(left->buttonDown) << k.what;
  }
}

TEST_F(FocusWorld, CoveredButtonsAreOutOfReachAndALostFocusMovesToTheFirst) {
  w.host->keyTap(Key::Tab);
  w.host->keyTap(Key::Right);
  w.host->keyTap(Key::Right);
  EXPECT_EQ(focused(), "right");
  cover->setActive(true);
  w.step();
  EXPECT_EQ(focused(), "left");  // right is under the panel now
  for (Object* o : Focus::candidates(w.screen())) EXPECT_NE(o->name, "right");
  w.host->keyTap(Key::Right);
  w.host->keyTap(Key::Right);
  EXPECT_EQ(focused(), "mid");
}

// A screen may name where its focus starts; reading order stays as it is, and a
// focus that loses its place goes back there.
TEST_F(FocusWorld, AMarkedButtonIsWhereTheFocusStartsAndReturnsTo) {
  right->object().addComponent<FirstFocus>();
  w.host->keyTap(Key::Down);  // only brings the highlight up
  EXPECT_EQ(focused(), "right");
  const char* tabs[] = {"below", "left", "mid", "right"};
  for (const char* to : tabs) {
    w.host->keyTap(Key::Tab);
    EXPECT_EQ(focused(), std::string(to));
  }
  w.host->keyTap(Key::Return);
  EXPECT_EQ(right->clicks, 1);

  // A lost focus goes back to it, or to the first button while it is covered.
  w.host->keyTap(Key::Tab);
  EXPECT_EQ(focused(), "below");
  cover->setActive(true);
  below->object().setActive(false);
  w.step();
  EXPECT_EQ(focused(), "left");
  cover->setActive(false);
  left->object().setActive(false);
  w.step();
  EXPECT_EQ(focused(), "right");
}

TEST_F(FocusWorld, ClaimedKeysStayWithTheGame) {
  w.host->keyTap(Key::Tab);
  claimer->claim = kClaimArrows;
  w.host->keyTap(Key::Right);
  EXPECT_EQ(focused(), "left");
  w.host->keyTap(Key::Return);
  EXPECT_EQ(left->clicks, 1);

  claimer->claim = kClaimAll;  // a running game: no highlight, Return is the game's
  w.host->keyTap(Key::Return);
  EXPECT_EQ(left->clicks, 1);
  EXPECT_FALSE(w.engine->focus().visible());
  claimer->claim = kClaimNone;  // its menu opened: the highlight is back at once
  w.step();
  EXPECT_TRUE(w.engine->focus().visible());
}
