#pragma once
// The app's one-shot sound effects. Each sound-making screen has one object with
// a SoundController; the last one created is `instance`, and every play goes
// through it. Callers test `isSound` before asking for a sound; the controller
// itself never does.

#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace sound {

enum class soundsGame : int32_t {
  Brick_Move = 0,
  Brick_Rotate = 1,
  Brick_Land = 2,
  Block_Move = 3,
  Block_BadMove = 4,
  Block_Pick = 5,
  Block_BombSpawn = 6,
  Block_BombExplode = 7,
  Breaker_Brick_Coll = 8,
  Breaker_Brick_Destroy = 9,
  Breaker_Paddle_Coll = 10,
  Breaker_Paddle_Destroy = 11,
  Breaker_Wall_Coll = 12,
  Breaker_Gun = 13,
  Breaker_Buff = 14,
  Breaker_DeBuff = 15,
  Breaker_Start_Level = 16,
  LineDelete = 17,
  NewBestScore = 18,
  GameOver = 19,
  Salut = 20,
};

class SoundController;

// One row of the sound table: the effect, the clip field that holds its clip,
// and the volume scale every play of it uses (above 1 amplifies).
struct SoundEntry {
  soundsGame value;
  const char* name;
  const char* clipField;
  std::string SoundController::*clip;
  float volumeScale;
};

constexpr int kSoundCount = 21;
const std::array<SoundEntry, kSoundCount>& soundTable();

class SoundController : public eng::Component {
 public:
  // Process-wide: true plays effects. False at launch, never stored.
  static bool isSound;
  // Process-wide: the SoundController created last (the current screen's).
  static eng::Ref<SoundController> instance;

  // Clip names, set by the screen builder; a screen may empty the ones it never plays.
  std::string Brick_SoundMove = "Brick_SoundMove";
  std::string Brick_SoundRotate = "Brick_SoundRotate";
  std::string Brick_SoundLand = "Brick_SoundLand";
  std::string Block_SoundMove = "Block_SoundMove";
  std::string Block_SoundBadMove = "Block_SoundBadMove";
  std::string Block_SoundPick = "Block_SoundPick";
  std::string Block_SoundBombSpawn = "Block_SoundBombSpawn";
  std::string Block_SoundBombExplode = "Block_SoundBombExplode";
  std::string Breaker_Sound_Brick_Coll = "Breaker_Sound_Brick_Coll";
  std::string Breaker_Sound_Brick_Destroy = "Breaker_Sound_Brick_Destroy";
  std::string Breaker_Sound_Paddle_Coll = "Breaker_Sound_Paddle_Coll";
  std::string Breaker_Sound_Paddle_Destroy = "Breaker_Sound_Paddle_Destroy";
  std::string Breaker_Sound_Wall_Coll = "Breaker_Sound_Wall_Coll";
  std::string Breaker_Sound_Gun = "Breaker_Sound_Gun";
  std::string Breaker_Sound_Buff = "Breaker_Sound_Buff";
  std::string Breaker_Sound_DeBuff = "Breaker_Sound_DeBuff";
  std::string Breaker_Sound_Start_Level = "Breaker_Sound_Start_Level";
  std::string SoundLineDelete = "SoundLineDelete";
  std::string SoundNewBestScore = "SoundNewBestScore";
  std::string SoundGameOver = "SoundGameOver";
  std::string SoundSalut = "SoundSalut";

  // When the screen's objects are created: becomes `instance`.
  void awake() override;
  void dumpFields(nlohmann::json& out) const override;

  // Plays the effect at once through `instance`, at its table volume scale.
  // Nothing for a value outside 0..20, without an instance, or with an empty clip.
  static void PlaySound(int currentSound);
  static void PlaySound(soundsGame s) { PlaySound(static_cast<int>(s)); }

  // Each starts its routine, which plays the effect on the next frame. Nothing
  // is limited: two calls in one frame give two overlapping plays.
  void Play_Brick_Move();
  void Play_Brick_Rotate();
  void Play_Brick_Land();
  void Play_Block_Move();
  void Play_Block_BadMove();
  void Play_Block_Pick();
  void Play_Block_BombSpawn();
  void Play_Block_BombExplode();
  void Play_Breaker_Brick_Coll();
  void Play_Breaker_Brick_Destroy();
  void Play_Breaker_Paddle_Coll();
  void Play_Breaker_Paddle_Destroy();
  void Play_Breaker_Wall_Coll();
  void Play_Breaker_Gun();
  void Play_Breaker_Buff();
  void Play_Breaker_DeBuff();
  void Play_Breaker_Start_Level();
  void Play_LineDelete();
  void Play_NewBestScore();
  void Play_GameOver();
  void Play_Salut();

  eng::Routine Play_Brick_Move_Coroutine();
  eng::Routine Play_Brick_Rotate_Coroutine();
  eng::Routine Play_Brick_Land_Coroutine();
  eng::Routine Play_Block_Move_Coroutine();
  eng::Routine Play_Block_BadMove_Coroutine();
  eng::Routine Play_Block_Pick_Coroutine();
  eng::Routine Play_Block_BombSpawn_Coroutine();
  eng::Routine Play_Block_BombExplode_Coroutine();
  eng::Routine Play_Breaker_Brick_Coll_Coroutine();
  eng::Routine Play_Breaker_Brick_Destroy_Coroutine();
  eng::Routine Play_Breaker_Paddle_Coll_Coroutine();
  eng::Routine Play_Breaker_Paddle_Destroy_Coroutine();
  eng::Routine Play_Breaker_Wall_Coll_Coroutine();
  eng::Routine Play_Breaker_Gun_Coroutine();
  eng::Routine Play_Breaker_Buff_Coroutine();
  eng::Routine Play_Breaker_DeBuff_Coroutine();
  eng::Routine Play_Breaker_Start_Level_Coroutine();
  eng::Routine Play_LineDelete_Coroutine();
  eng::Routine Play_NewBestScore_Coroutine();
  eng::Routine Play_GameOver_Coroutine();
  eng::Routine Play_Salut_Coroutine();

  // Back to launch state (tests, between cases): sound off, no instance.
  static void resetProcessState();
};

}  // namespace sound
