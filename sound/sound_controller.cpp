/*
 * Maps each effect number to a clip and a volume and hands the pair to the engine. A Play_ call
 * starts the matching _Coroutine routine, which waits one frame and then calls the static
 * PlaySound; that finds the table row, reads the clip name from the controller held in instance,
 * and plays it. Some controller's awake must have run first, otherwise PlaySound does nothing. The
 * table and the instance are shared by the whole process, while the clip names belong to one
 * controller.
 */
#include "sound/sound_controller.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/object.h"

namespace sound {

// Nothing below tests this flag before playing, so a caller that skips the test is heard even with
// sound off.
bool SoundController::isSound = false;
eng::Ref<SoundController> SoundController::instance;

// Rows stand in the order of the soundsGame values, because PlaySound uses the value itself as the
// index. Row 1, for example, must be Brick_Rotate; swapping two rows would play the wrong clip at
// the wrong volume. A new effect needs its enum value, its row at that position and a larger
// kSoundCount.
const std::array<SoundEntry, kSoundCount>& soundTable() {
  using S = SoundController;
  using G = soundsGame;
  // Built on the first call and kept from then on. A surplus row does not compile, but a missing
  // one does: the last entry would be zero-filled, with a null clip pointer that PlaySound must
  // not follow.
  static const std::array<SoundEntry, kSoundCount> table{{
      {G::Brick_Move, "Brick_Move", "Brick_SoundMove", &S::Brick_SoundMove, 1.1f},
      {G::Brick_Rotate, "Brick_Rotate", "Brick_SoundRotate", &S::Brick_SoundRotate, 5.0f},
      {G::Brick_Land, "Brick_Land", "Brick_SoundLand", &S::Brick_SoundLand, 2.3f},
      {G::Block_Move, "Block_Move", "Block_SoundMove", &S::Block_SoundMove, 2.0f},
      {G::Block_BadMove, "Block_BadMove", "Block_SoundBadMove", &S::Block_SoundBadMove, 1.6f},
      {G::Block_Pick, "Block_Pick", "Block_SoundPick", &S::Block_SoundPick, 0.8f},
      {G::Block_BombSpawn, "Block_BombSpawn", "Block_SoundBombSpawn", &S::Block_SoundBombSpawn,
       4.0f},
      {G::Block_BombExplode, "Block_BombExplode", "Block_SoundBombExplode",
       &S::Block_SoundBombExplode, 2.0f},
      {G::Breaker_Brick_Coll, "Breaker_Brick_Coll", "Breaker_Sound_Brick_Coll",
       &S::Breaker_Sound_Brick_Coll, 2.0f},
      {G::Breaker_Brick_Destroy, "Breaker_Brick_Destroy", "Breaker_Sound_Brick_Destroy",
       &S::Breaker_Sound_Brick_Destroy, 2.0f},
      {G::Breaker_Paddle_Coll, "Breaker_Paddle_Coll", "Breaker_Sound_Paddle_Coll",
       &S::Breaker_Sound_Paddle_Coll, 1.2f},
      {G::Breaker_Paddle_Destroy, "Breaker_Paddle_Destroy", "Breaker_Sound_Paddle_Destroy",
       &S::Breaker_Sound_Paddle_Destroy, 2.1f},
      {G::Breaker_Wall_Coll, "Breaker_Wall_Coll", "Breaker_Sound_Wall_Coll",
       &S::Breaker_Sound_Wall_Coll, 0.9f},
      {G::Breaker_Gun, "Breaker_Gun", "Breaker_Sound_Gun", &S::Breaker_Sound_Gun, 0.6f},
      {G::Breaker_Buff, "Breaker_Buff", "Breaker_Sound_Buff", &S::Breaker_Sound_Buff, 2.6f},
      {G::Breaker_DeBuff, "Breaker_DeBuff", "Breaker_Sound_DeBuff", &S::Breaker_Sound_DeBuff, 2.3f},
      {G::Breaker_Start_Level, "Breaker_Start_Level", "Breaker_Sound_Start_Level",
       &S::Breaker_Sound_Start_Level, 1.7f},
      {G::LineDelete, "LineDelete", "SoundLineDelete", &S::SoundLineDelete, 1.3f},
      {G::NewBestScore, "NewBestScore", "SoundNewBestScore", &S::SoundNewBestScore, 1.7f},
      {G::GameOver, "GameOver", "SoundGameOver", &S::SoundGameOver, 1.0f},
      {G::Salut, "Salut", "SoundSalut", &S::SoundSalut, 1.0f},
  }};
  return table;
}

// Replaces any earlier controller without a check, so from here on PlaySound takes its clip names
// from this one.
void SoundController::awake() {
  instance = this;
}

void SoundController::dumpFields(nlohmann::json& out) const {
  out["isSound"] = isSound;
}

// A failed check returns without a message. Value 1 passes the range check, picks the Brick_Rotate
// row, reads the controller's Brick_SoundRotate field and plays that clip at scale 5.0.
void SoundController::PlaySound(int currentSound) {
  // The cast to size_t below would turn -1 into a huge index, so negatives must stop here; 21 is
  // already one past the last row.
  if (currentSound < 0 || currentSound >= kSoundCount) return;
  SoundController* c = instance.get();
  // No controller has awoken yet, or resetProcessState has cleared the reference.
  if (!c) return;
  const SoundEntry& e = soundTable()[static_cast<size_t>(currentSound)];
  // The row holds a pointer to a member, not a string, so the name comes from this controller and
  // a screen's own clip setting takes effect without changing the table.
  const std::string& clip = c->*e.clip;
  // An empty clip field means the screen never plays this effect.
  if (clip.empty()) return;
  // The engine plays at the given scale only: the app-wide volume never applies.
  c->engine().playSound(clip, e.volumeScale, e.name);
}

// Both statics outlive a test case, so without this a sound setting or controller from one case
// would carry into the next. PlaySound then stays silent until another awake runs.
void SoundController::resetProcessState() {
  isSound = false;
  instance.reset();
}

namespace {

// The routine behind every play operation: it keeps no state and limits nothing.
eng::Routine playOnNextFrame(soundsGame s) {
  co_await eng::nextFrame();
  // The instance and the clip name are looked up after the wait, so a change made in the meantime
  // decides what is heard.
  SoundController::PlaySound(s);
}

}  // namespace

// clang-format off
eng::Routine SoundController::Play_Brick_Move_Coroutine() { return playOnNextFrame(soundsGame::Brick_Move); }
// These methods only choose the effect value; the shared routine does the waiting and the playing.
eng::Routine SoundController::Play_Brick_Rotate_Coroutine() { return playOnNextFrame(soundsGame::Brick_Rotate); }
eng::Routine SoundController::Play_Brick_Land_Coroutine() { return playOnNextFrame(soundsGame::Brick_Land); }
eng::Routine SoundController::Play_Block_Move_Coroutine() { return playOnNextFrame(soundsGame::Block_Move); }
eng::Routine SoundController::Play_Block_BadMove_Coroutine() { return playOnNextFrame(soundsGame::Block_BadMove); }
eng::Routine SoundController::Play_Block_Pick_Coroutine() { return playOnNextFrame(soundsGame::Block_Pick); }
eng::Routine SoundController::Play_Block_BombSpawn_Coroutine() { return playOnNextFrame(soundsGame::Block_BombSpawn); }
eng::Routine SoundController::Play_Block_BombExplode_Coroutine() { return playOnNextFrame(soundsGame::Block_BombExplode); }
eng::Routine SoundController::Play_Breaker_Brick_Coll_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Brick_Coll); }
eng::Routine SoundController::Play_Breaker_Brick_Destroy_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Brick_Destroy); }
eng::Routine SoundController::Play_Breaker_Paddle_Coll_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Paddle_Coll); }
eng::Routine SoundController::Play_Breaker_Paddle_Destroy_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Paddle_Destroy); }
eng::Routine SoundController::Play_Breaker_Wall_Coll_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Wall_Coll); }
eng::Routine SoundController::Play_Breaker_Gun_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Gun); }
eng::Routine SoundController::Play_Breaker_Buff_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Buff); }
eng::Routine SoundController::Play_Breaker_DeBuff_Coroutine() { return playOnNextFrame(soundsGame::Breaker_DeBuff); }
eng::Routine SoundController::Play_Breaker_Start_Level_Coroutine() { return playOnNextFrame(soundsGame::Breaker_Start_Level); }
eng::Routine SoundController::Play_LineDelete_Coroutine() { return playOnNextFrame(soundsGame::LineDelete); }
eng::Routine SoundController::Play_NewBestScore_Coroutine() { return playOnNextFrame(soundsGame::NewBestScore); }
eng::Routine SoundController::Play_GameOver_Coroutine() { return playOnNextFrame(soundsGame::GameOver); }
eng::Routine SoundController::Play_Salut_Coroutine() { return playOnNextFrame(soundsGame::Salut); }

// The routine is started on this object, yet the clip is read from instance, which may be a
// different controller.
void SoundController::Play_Brick_Move() { startRoutine(Play_Brick_Move_Coroutine()); }
void SoundController::Play_Brick_Rotate() { startRoutine(Play_Brick_Rotate_Coroutine()); }
void SoundController::Play_Brick_Land() { startRoutine(Play_Brick_Land_Coroutine()); }
void SoundController::Play_Block_Move() { startRoutine(Play_Block_Move_Coroutine()); }
void SoundController::Play_Block_BadMove() { startRoutine(Play_Block_BadMove_Coroutine()); }
void SoundController::Play_Block_Pick() { startRoutine(Play_Block_Pick_Coroutine()); }
void SoundController::Play_Block_BombSpawn() { startRoutine(Play_Block_BombSpawn_Coroutine()); }
void SoundController::Play_Block_BombExplode() { startRoutine(Play_Block_BombExplode_Coroutine()); }
void SoundController::Play_Breaker_Brick_Coll() { startRoutine(Play_Breaker_Brick_Coll_Coroutine()); }
void SoundController::Play_Breaker_Brick_Destroy() { startRoutine(Play_Breaker_Brick_Destroy_Coroutine()); }
void SoundController::Play_Breaker_Paddle_Coll() { startRoutine(Play_Breaker_Paddle_Coll_Coroutine()); }
void SoundController::Play_Breaker_Paddle_Destroy() { startRoutine(Play_Breaker_Paddle_Destroy_Coroutine()); }
void SoundController::Play_Breaker_Wall_Coll() { startRoutine(Play_Breaker_Wall_Coll_Coroutine()); }
void SoundController::Play_Breaker_Gun() { startRoutine(Play_Breaker_Gun_Coroutine()); }
void SoundController::Play_Breaker_Buff() { startRoutine(Play_Breaker_Buff_Coroutine()); }
void SoundController::Play_Breaker_DeBuff() { startRoutine(Play_Breaker_DeBuff_Coroutine()); }
void SoundController::Play_Breaker_Start_Level() { startRoutine(Play_Breaker_Start_Level_Coroutine()); }
void SoundController::Play_LineDelete() { startRoutine(Play_LineDelete_Coroutine()); }
void SoundController::Play_NewBestScore() { startRoutine(Play_NewBestScore_Coroutine()); }
void SoundController::Play_GameOver() { startRoutine(Play_GameOver_Coroutine()); }
void SoundController::Play_Salut() { startRoutine(Play_Salut_Coroutine()); }
// clang-format on

}  // namespace sound
