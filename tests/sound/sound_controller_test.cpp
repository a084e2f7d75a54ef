/*
 * Checks how a sound request travels from a play operation to the engine's list of played sounds.
 * A play operation waits one frame and then goes through the process-wide instance, while
 * PlaySound looks the value up in the sound table and plays at once. A small component makes calls
 * from inside a frame's update, so the delay can be counted in frames. The sound switch and the
 * instance are shared by the whole process and are reset around each test.
 */
#include "sound/sound_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "tests/support/test_host.h"

namespace {

using sound::SoundController;
using testing_support::TestWorld;

// Calls `action` from its update on the frame after `armed` is set.
struct Caller : eng::Component {
  std::function<void()> action;
  bool armed = false;
  // Stays -1 until the action has run, so a test can tell that the call took place before it uses
  // the frame number.
  long calledInFrame = -1;
  void update() override {
    if (!armed) return;
    // Disarmed before the action, so one arming gives one call.
    armed = false;
    calledInFrame = time().frameCount;
    action();
  }
};

class SoundControllerTest : public testing::Test {
 protected:
  // Leaves isSound false, and the tests still expect sounds to be recorded: the switch does not
  // silence PlaySound or the play operations themselves.
  void SetUp() override { SoundController::resetProcessState(); }
  void TearDown() override { SoundController::resetProcessState(); }

  // Opens a screen with one sound object (and a caller beside it).
  SoundController* openScreen(const std::string& name = "Game") {
    // The screen owns both components; the saved pointers are good until another screen replaces
    // it.
    world.open(name, [this](eng::Screen& s) {
      eng::Object* obj = s.createObject("SoundController");
      controller = obj->addComponent<SoundController>();
      caller = s.createObject("Caller")->addComponent<Caller>();
    });
    return controller;
  }
  const std::vector<eng::PlayedSound>& sounds() { return world.engine->sounds(); }

  TestWorld world;
  SoundController* controller = nullptr;
  Caller* caller = nullptr;
};

TEST_F(SoundControllerTest, TwoCallsInOneFramePlayTwiceOnTheNextFrame) {
  SoundController* c = openScreen();
  world.step();
  caller->action = [c] {
    c->Play_Brick_Move();
    c->Play_Brick_Move();
  };
  // The call happens inside the next step, in frame N. That step must stay silent, and both sounds
  // must carry frame N + 1.
  caller->armed = true;
  world.step();
  ASSERT_GE(caller->calledInFrame, 0);
  EXPECT_TRUE(sounds().empty()) << "a play operation must wait for the next frame";

  world.step();
  ASSERT_EQ(sounds().size(), 2u);
  for (const eng::PlayedSound& p : sounds()) {
    EXPECT_EQ(p.clip, "Brick_SoundMove");
    EXPECT_EQ(p.effect, "Brick_Move");  // what dumps show
    EXPECT_FLOAT_EQ(p.volume, 1.1f);
    EXPECT_EQ(p.frame, caller->calledInFrame + 1);
  }
  world.step(5);
  EXPECT_EQ(sounds().size(), 2u) << "each call plays exactly once";
}

TEST_F(SoundControllerTest, PlaySoundIgnoresValuesOutsideTheTableMissingInstanceAndEmptyClips) {
  SoundController* c = openScreen();
  // 21 is one past the last value. The extremes must be turned away before the value serves as an
  // index.
  for (int v : {21, -1, 22, 1000, INT_MIN, INT_MAX}) SoundController::PlaySound(v);
  EXPECT_TRUE(sounds().empty());

  SoundController::PlaySound(20);  // the last valid value still plays
  ASSERT_EQ(sounds().size(), 1u);
  EXPECT_EQ(sounds().back().clip, "SoundSalut");

  c->SoundGameOver.clear();  // a screen that never plays this effect
  SoundController::PlaySound(sound::soundsGame::GameOver);
  EXPECT_EQ(sounds().size(), 1u);

  // Without an instance there is no clip to read, so the call does nothing instead of failing.
  SoundController::instance.reset();
  SoundController::PlaySound(0);
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(SoundControllerTest, InstanceIsTheLastCreatedAndCarriesEveryPlay) {
  SoundController *first = nullptr, *second = nullptr;
  world.open("Two", [&](eng::Screen& s) {
    first = s.createObject("A")->addComponent<SoundController>();
    second = s.createObject("B")->addComponent<SoundController>();
  });
  EXPECT_EQ(SoundController::instance.get(), second);

  // A play started on another controller still sounds through the instance's clip.
  second->Brick_SoundLand = "LandOfB";
  // Had first used its own clip, the default Brick_SoundLand would appear here instead of LandOfB.
  first->Play_Brick_Land();
  world.step();
  ASSERT_EQ(sounds().size(), 1u);
  EXPECT_EQ(sounds().back().clip, "LandOfB");

  // Opening another screen hands the instance to that screen's controller.
  SoundController* next = openScreen("Next");
  EXPECT_EQ(SoundController::instance.get(), next);
}

TEST_F(SoundControllerTest, ResetPutsSoundOffAndForgetsTheInstance) {
  openScreen();
  SoundController::isSound = true;
  SoundController::resetProcessState();
  EXPECT_FALSE(SoundController::isSound);
  EXPECT_FALSE(SoundController::instance);
}

TEST_F(SoundControllerTest, EveryEffectPlaysItsClipAtItsVolumeScale) {
  using P = void (SoundController::*)();
  struct Row {
    int value;
    P play;
    const char* clip;
    float scale;
  };
  // The value in each row doubles as the index into soundTable, so the table's order is part of
  // what is checked.
  const Row rows[] = {
      {0, &SoundController::Play_Brick_Move, "Brick_SoundMove", 1.1f},
      {1, &SoundController::Play_Brick_Rotate, "Brick_SoundRotate", 5.0f},
      {2, &SoundController::Play_Brick_Land, "Brick_SoundLand", 2.3f},
      {3, &SoundController::Play_Block_Move, "Block_SoundMove", 2.0f},
      {4, &SoundController::Play_Block_BadMove, "Block_SoundBadMove", 1.6f},
      {5, &SoundController::Play_Block_Pick, "Block_SoundPick", 0.8f},
      {6, &SoundController::Play_Block_BombSpawn, "Block_SoundBombSpawn", 4.0f},
      {7, &SoundController::Play_Block_BombExplode, "Block_SoundBombExplode", 2.0f},
      {8, &SoundController::Play_Breaker_Brick_Coll, "Breaker_Sound_Brick_Coll", 2.0f},
      {9, &SoundController::Play_Breaker_Brick_Destroy, "Breaker_Sound_Brick_Destroy", 2.0f},
      {10, &SoundController::Play_Breaker_Paddle_Coll, "Breaker_Sound_Paddle_Coll", 1.2f},
      {11, &SoundController::Play_Breaker_Paddle_Destroy, "Breaker_Sound_Paddle_Destroy", 2.1f},
      {12, &SoundController::Play_Breaker_Wall_Coll, "Breaker_Sound_Wall_Coll", 0.9f},
      {13, &SoundController::Play_Breaker_Gun, "Breaker_Sound_Gun", 0.6f},
      {14, &SoundController::Play_Breaker_Buff, "Breaker_Sound_Buff", 2.6f},
      {15, &SoundController::Play_Breaker_DeBuff, "Breaker_Sound_DeBuff", 2.3f},
      {16, &SoundController::Play_Breaker_Start_Level, "Breaker_Sound_Start_Level", 1.7f},
      {17, &SoundController::Play_LineDelete, "SoundLineDelete", 1.3f},
      {18, &SoundController::Play_NewBestScore, "SoundNewBestScore", 1.7f},
      {19, &SoundController::Play_GameOver, "SoundGameOver", 1.0f},
      {20, &SoundController::Play_Salut, "SoundSalut", 1.0f},
  };
  SoundController* c = openScreen();
  // Equal sizes keep the indexing in the loop within the table.
  ASSERT_EQ(sound::soundTable().size(), std::size(rows));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clip);
    const sound::SoundEntry& e = sound::soundTable()[static_cast<size_t>(r.value)];
    EXPECT_EQ(static_cast<int>(e.value), r.value);
    EXPECT_STREQ(e.clipField, r.clip);

    // PlaySound at once, with the default clip (the field's own name).
    const size_t before = sounds().size();
    // No frame is stepped before the check, since PlaySound records its sound inside the call.
    SoundController::PlaySound(r.value);
    ASSERT_EQ(sounds().size(), before + 1);
    EXPECT_EQ(sounds().back().clip, r.clip);
    EXPECT_FLOAT_EQ(sounds().back().volume, r.scale);

    // The play operation, on the next frame, with the clip the builder set.
    c->*e.clip = std::string("set_") + r.clip;
    (c->*r.play)();
    // The count hasn't moved because the play operation is still waiting. After one step row 17,
    // for instance, must give set_SoundLineDelete at 1.3, which shows that the clip comes from the
    // field and not from a fixed name.
    EXPECT_EQ(sounds().size(), before + 1);
    world.step();
    ASSERT_EQ(sounds().size(), before + 2);
    EXPECT_EQ(sounds().back().clip, std::string("set_") + r.clip);
    EXPECT_FLOAT_EQ(sounds().back().volume, r.scale);
  }
}

}  // namespace
