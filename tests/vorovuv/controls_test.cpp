// The rising piece: placement rule, grid registration, buttons, keys and the
// repeat gate.

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/collider.h"
#include "engine/engine.h"
#include "sound/sound_controller.h"
#include "tests/vorovuv/vorovuv_world.h"

namespace vorovuv_test {
namespace {

using vorovuv::VorovUvInGame;

// The well is 10 columns by 14 rows, counted from 0, so x = 10 and y = 14 are the first places
// outside.
TEST_F(VorovUvTest, GridBoundsAndRounding) {
  VorovUvWorld w;
  auto& game = w.open();
  EXPECT_FALSE(game.GridIsEmpty(-1, 0));
  EXPECT_FALSE(game.GridIsEmpty(10, 0));
  EXPECT_FALSE(game.GridIsEmpty(0, 14));
  EXPECT_TRUE(game.GridIsEmpty(0, 13));
  // Halves go to the even neighbour: 4.5 gives 4, 5.5 gives 6 and -2.5 gives -2. z passes through
  // unrounded.
  EXPECT_EQ(VorovUvInGame::Round({4.5f, 5.5f, 0.25f}), (eng::Vec3{4, 6, 0.25f}));
  EXPECT_EQ(VorovUvInGame::Round({2.5f, -2.5f, 0}), (eng::Vec3{2, -2, 0}));
  EXPECT_EQ(game.GetTransformAtGridPosition({3, -1, 0}), nullptr);
}

TEST_F(VorovUvTest, PlacementRuleRefusesEveryPlaceOffTheWellOrOnTheStack) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_3", 4, 0);  // cells at x 3..5, row 0
  ASSERT_TRUE(t->CheckIsValidPosition());
  struct Case {
    float x, y;
    bool valid;
  };
  // The piece spans one column on each side of its centre. At x = 8 it covers 7..9 and fits, at 9
  // it would need column 10, and at 0 column -1. Row 13 is the top row.
  for (Case c : {Case{4, -1, false}, Case{8, 0, true}, Case{9, 0, false}, Case{1, 13, true},
                 Case{1, 14, false}, Case{0, 5, false}}) {
    t->object().localPosition = {c.x, c.y, 0};
    EXPECT_EQ(t->CheckIsValidPosition(), c.valid) << c.x << "," << c.y;
  }
  // Centred on (4, 6), the piece covers columns 3..5 and meets this cell at its right end.
  w.addCell(5, 6, 2);
  t->object().localPosition = {4, 6, 0};
  EXPECT_FALSE(t->CheckIsValidPosition());
  (void)game;
}

TEST_F(VorovUvTest, MovesReRegisterThePieceAndLeaveGlowMarks) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_2", 4, 3);  // cells (4,3), (5,3)
  t->MoveRight();
  eng::Object* piece = &t->object();
  int held = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 14; ++y)
      if (well(game).grid[x][y] && well(game).grid[x][y]->parent() == piece) {
        ++held;
        EXPECT_EQ(y, 3);
        EXPECT_TRUE(x == 5 || x == 6);
      }
  EXPECT_EQ(held, 2);
  w.step();
  EXPECT_GE(w.screen().findAll("block_glow(Clone)").size(), 2u);
}

TEST_F(VorovUvTest, BlockedMovesAndTurnsAreUndoneWithoutSound) {
  // Sound is on, so the silence checked below comes from the refused moves and not from muting.
  sound::SoundController::isSound = true;
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_3", 1, 5);  // against the left wall
  const size_t sounds = w.world.engine->sounds().size();
  t->MoveLeft();
  EXPECT_EQ(t->object().localPosition.x, 1);
  w.addCell(1, 6, 3);  // a turn would put a cell on (1, 6)
  t->Rotate();
  EXPECT_EQ(t->object().localRotation, 0);
  w.step(2);
  EXPECT_EQ(w.world.engine->sounds().size(), sounds);
  // Column 3 is free, so the same turn now succeeds, which shows that the cell at (1, 6) caused
  // the refusal above.
  t->object().localPosition.x = 3;
  t->Rotate();
  EXPECT_EQ(t->object().localRotation, 90);
  for (auto* c : t->object().children())
    EXPECT_EQ(std::fmod(c->rotation(), 360.0f), 0);  // pictures stay upright
  w.step(2);
  ASSERT_GT(w.world.engine->sounds().size(), sounds);
  EXPECT_EQ(w.world.engine->sounds().back().clip, "Brick_SoundRotate");
  (void)game;
}

// Frames (counted from the press) in which a held button moved the piece.
std::vector<int> movesWhileHeld(VorovUvWorld& w, const std::string& button, int frames,
                                bool vertical) {
  // The pointer is kept over all the steps, so the piece has to stay the active one for the whole
  // hold; callers set a large fallSpeed so that it does not rise on its own.
  auto* t = w.activePiece();
  std::vector<int> moves;
  float last = vertical ? t->object().localPosition.y : t->object().localPosition.x;
  w.world.host->press(w.screenPos(button));
  for (int f = 1; f <= frames; ++f) {
    w.step();
    const float now = vertical ? t->object().localPosition.y : t->object().localPosition.x;
    if (now != last) moves.push_back(f);
    last = now;
  }
  w.world.host->release();
  // One more frame lets the game see the release, so that the next press counts as a new one.
  w.step();
  return moves;
}

// Frames of 1/60 s it takes the initial-wait timer to reach 0.1 s.
int waitFrames() {
  // On paper six frames of 1/60 s make 0.1 s, but float rounding may call for a seventh. Adding up
  // in float, as a timer does, settles it.
  float t = 0;
  int n = 0;
  while (t < 0.1f) t += static_cast<float>(1.0 / 60.0), ++n;
  return n;
}

TEST_F(VorovUvTest, HeldSideButtonMovesAtOnceThenWaitsThenRepeatsEveryFourthFrame) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  w.placePiece("BL_Tet_I_1", 0, 2);
  progress(game).fallSpeed = 1000;
  const auto moves = movesWhileHeld(w, "button_right_gr", 30, false);
  ASSERT_GE(moves.size(), 4u);
  EXPECT_EQ(moves[0], 1);
  EXPECT_EQ(moves[1] - moves[0], waitFrames() + 4);
  for (size_t i = 2; i < moves.size(); ++i) EXPECT_EQ(moves[i] - moves[i - 1], 4);
  // Released and pressed again: moves at once.
  const auto again = movesWhileHeld(w, "button_left_gr", 2, false);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0], 1);
}

TEST_F(VorovUvTest, HeldUpButtonRepeatsEverySecondFrameAndPlaysTheMoveSound) {
  sound::SoundController::isSound = true;
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  w.placePiece("BL_Tet_I_1", 4, 0);
  progress(game).fallSpeed = 1000;
  const auto moves = movesWhileHeld(w, "button_up_gr", 14, true);
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0], 1);
  EXPECT_EQ(moves[1] - moves[0], waitFrames() + 2);
  for (size_t i = 2; i < moves.size(); ++i) EXPECT_EQ(moves[i] - moves[i - 1], 2);
  int moveSounds = 0;
  for (auto& s : w.world.engine->sounds()) moveSounds += s.clip == "Brick_SoundMove";
  EXPECT_EQ(moveSounds, static_cast<int>(moves.size()));
}

TEST_F(VorovUvTest, AutomaticRiseIsSilentAndKeysWorkWithTwoFingersDown) {
  sound::SoundController::isSound = true;
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_1", 4, 0);
  // fallSpeed keeps its starting value here: 1.1 s covers one automatic rise and not a second.
  w.seconds(1.1);
  EXPECT_EQ(t->object().localPosition.y, 1);
  for (auto& s : w.world.engine->sounds()) EXPECT_NE(s.clip, "Brick_SoundMove");

  // Two touches: the button under the pointer is ignored, the arrow key is not.
  eng::InputEvent down{eng::InputEvent::Type::PointerDown, w.screenPos("button_left_gr")};
  down.touches = 2;
  w.world.engine->pushEvent(down);
  w.world.host->key(eng::Key::Right, true);
  w.step();
  // From column 4 the key alone gives 5; had the button counted too, the piece would be back at 4.
  EXPECT_EQ(t->object().localPosition.x, 5);
  w.world.host->key(eng::Key::Right, false);
  w.world.host->key(eng::Key::Down, true);
  w.step();
  EXPECT_EQ(t->object().localRotation, 90);
  (void)game;
}

// A touchpad's tap-to-click presses and releases between two frames.
TEST_F(VorovUvTest, ClickReleasedWithinOneFrameMovesOrTurnsOnce) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_3", 4, 5);
  progress(game).fallSpeed = 1000;
  auto click = [&](const std::string& button) {
    w.world.host->press(w.screenPos(button));
    w.world.host->release();
    w.step();
  };
  click("button_rotate_gr");
  EXPECT_EQ(t->object().localRotation, 90);
  click("button_left_gr");
  EXPECT_EQ(t->object().localPosition.x, 3);
  EXPECT_FALSE(t->movedImmediateHorizontal);  // the release reset the repeat
  click("button_left_gr");
  EXPECT_EQ(t->object().localPosition.x, 2);
  click("button_up_gr");
  EXPECT_EQ(t->object().localPosition.y, 6);
  w.step(5);
  EXPECT_EQ(t->object().localPosition, (eng::Vec3{2, 6, 0}));
}

// A key or pad button pressed and let go before the frame ran: one move, and
// the release still resets the repeat, so the next press moves at once.
TEST_F(VorovUvTest, KeyOrPadTappedWithinOneFrameMovesOnce) {
  struct Tap {
    const char* what;
    std::function<void(eng::Host&, bool)> hold;
    eng::Vec3 step;
  };
  using eng::Host;
  const Tap taps[] = {
      {"Left", [](Host& h, bool d) { h.key(eng::Key::Left, d); }, {-1, 0, 0}},
      {"Right", [](Host& h, bool d) { h.key(eng::Key::Right, d); }, {1, 0, 0}},
      {"Up", [](Host& h, bool d) { h.key(eng::Key::Up, d); }, {0, 1, 0}},
      {"dpleft", [](Host& h, bool d) { h.pad(eng::PadButton::DpadLeft, d); }, {-1, 0, 0}},
      {"dpup", [](Host& h, bool d) { h.pad(eng::PadButton::DpadUp, d); }, {0, 1, 0}},
  };
  for (const Tap& tap : taps) {
    VorovUvWorld w;
    auto& game = w.open();
    w.waitForPiece();
    auto* t = w.placePiece("BL_Tet_I_3", 4, 5);
    progress(game).fallSpeed = 1000;
    const eng::Vec3 from = t->object().localPosition;
    tap.hold(*w.world.host, true);
    tap.hold(*w.world.host, false);
    w.step();
    EXPECT_EQ(t->object().localPosition, from + tap.step) << tap.what;
    w.step(3);
    EXPECT_EQ(t->object().localPosition, from + tap.step) << tap.what << ": once only";
    tap.hold(*w.world.host, true);  // a real press now: moves on its first frame
    w.step();
    tap.hold(*w.world.host, false);
    w.step();
    EXPECT_EQ(t->object().localPosition, from + tap.step * 2) << tap.what << ": again at once";
  }
  // Rotation works on the press edge and already took short taps.
  VorovUvWorld w;
  w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_3", 4, 5);
  w.world.host->pad(eng::PadButton::A, true);
  w.world.host->pad(eng::PadButton::A, false);
  w.step();
  EXPECT_EQ(t->object().localRotation, 90);
}

// The desktop loop sleeps after a frame that draws nothing until the engine's
// next timed step or input. A rising piece with no key held draws nothing
// between two rises, so the next rise must be such a step; a held key or
// button repeats by counting frames, so it needs every frame.
TEST_F(VorovUvTest, IdleLoopWakesForEachRiseAndRunsEveryFrameWhileAMoveIsHeld) {
  VorovUvWorld w;
  auto& game = w.open();
  w.waitForPiece();
  auto* t = w.placePiece("BL_Tet_I_1", 4, 0);
  progress(game).fallSpeed = 1;
  eng::Engine& e = *w.world.engine;
  // Each frame's step is the wait the engine asked for, at least a 60 Hz refresh.
  const double until = e.time().time + 3.5;
  for (int i = 0; i < 1000 && e.time().time < until; ++i) {
    const double wait = e.idleSeconds();
    ASSERT_FALSE(std::isinf(wait)) << "the loop would sleep until input, frame " << i;
    e.frame(std::max(wait, 1 / 60.0));
  }
  EXPECT_EQ(t->object().localPosition.y, 3) << "a rise a second";

  struct Held {
    const char* what;
    std::function<void(bool)> hold;
  };
  const Held held[] = {
      {"Left", [&](bool d) { w.world.host->key(eng::Key::Left, d); }},
      {"Right", [&](bool d) { w.world.host->key(eng::Key::Right, d); }},
      {"Up", [&](bool d) { w.world.host->key(eng::Key::Up, d); }},
      {"dpright", [&](bool d) { w.world.host->pad(eng::PadButton::DpadRight, d); }},
      {"button_left_gr",
       [&](bool d) {
         d ? w.world.host->press(w.screenPos("button_left_gr")) : w.world.host->release();
       }},
  };
  for (const Held& h : held) {
    h.hold(true);
    for (int f = 0; f < 10; ++f) {
      w.step();
      ASSERT_EQ(e.idleSeconds(), 0) << h.what << " held, frame " << f;
    }
    h.hold(false);
    w.step();
    EXPECT_GT(e.idleSeconds(), 0) << h.what << " let go: the loop may sleep again";
  }
}

TEST_F(VorovUvTest, ControlButtonsShowPushedPictureWhileHeld) {
  VorovUvWorld w;
  w.open();
  auto* b = w.screen().find("button_rotate_gr");
  w.world.host->press(w.screenPos("button_rotate_gr"));
  w.step();
  EXPECT_FALSE(b->findChild("idle")->activeSelf());
  EXPECT_TRUE(b->findChild("push")->activeSelf());
  w.world.host->release();
  w.step();
  EXPECT_TRUE(b->findChild("idle")->activeSelf());
}

}  // namespace
}  // namespace vorovuv_test
