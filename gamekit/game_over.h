#pragma once
// The end of a game, shared by every game controller. The controller clears
// its running flag (and does any step of its own), then begins the sequence:
//
//   at once   the blocker covers the screen, the final score goes under
//             "ScoreTmp", a new best is stored, the save file is deleted, an
//             open options menu closes and the game unfreezes (so the
//             timeline below always runs)
//   0.5 s     the game's pre-step (its interstitial request), then together:
//   +1 s      the game-over sign and its sound; hidden 6.5 s later
//   +3.5 s    the black fade
//   +9.75 s   the hand-over: a loaded interstitial, then "GameOver" (or the
//             game's own hand-over)
//
// The routines belong to the controller, so they end with it and with its screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
class Component;
class Object;
}  // namespace eng
namespace ads {
class AdController;
}
namespace sound {
class SoundController;
}
namespace screens {
class OptionsMenuHost;
}

namespace gamekit {

class SaveSlot;

// The timeline, in game seconds.
namespace game_over {
inline constexpr double kPreStepDelay = 0.5;    // from the end to the game's pre-step
inline constexpr double kSignDelay = 1;         // from the pre-step to the sign and its sound
inline constexpr double kSignShown = 6.5;       // how long the sign stays
inline constexpr double kFadeDelay = 3.5;       // from the pre-step to the black fade
inline constexpr double kHandOverDelay = 9.75;  // from the pre-step to the hand-over
}  // namespace game_over

// The screen's parts the sequence works with, as the controller holds them.
struct GameOverParts {
  eng::Ref<eng::Object> blocker;  // zaglushka_For_All_UI
  eng::Ref<eng::Object> fade;     // blackFade
  eng::Ref<sound::SoundController> sound;
  eng::Ref<ads::AdController> ads;
  screens::OptionsMenuHost* menu = nullptr;  // the controller's options-menu side
};

class GameOverSequence {
 public:
  // Chosen by the game once, before the first end.
  std::function<void()> preStep;                // at 0.5 s: ask for the interstitial
  std::function<eng::Ref<eng::Object>()> sign;  // the sign, looked up when shown and hidden
  // The sign's sound, played when it shows; empty: the game-over sound.
  std::function<void(const eng::Ref<sound::SoundController>&)> signSound;
  std::function<void()> afterSign;  // once the sign is hidden again
  std::function<void()> handOver;   // at 9.75 s; empty: the interstitial, then "GameOver"
  // The level the game reached, kept in the best-games table (Breaker); empty: none.
  std::function<int32_t()> levelReached;

  // Runs the steps at once and starts the timeline on owner. A second call
  // while a sequence runs does nothing.
  void begin(eng::Component& owner, const GameOverParts& parts, int32_t finalScore,
             const SaveSlot& slot);
  // Ends a running sequence (a restart); harmless when none runs.
  void stop();
  // From begin until stop or the hand-over.
  bool running() const { return running_; }

 private:
  eng::Routine timeline(GameOverParts parts);
  eng::Routine signRoutine(eng::Ref<sound::SoundController> sound);
  eng::Routine fadeRoutine(eng::Ref<eng::Object> fade);
  eng::Routine handOverRoutine(eng::Ref<ads::AdController> ads);

  eng::Component* owner_ = nullptr;  // set by begin; the sequence is a member of it
  std::vector<eng::RoutineHandle> routines_;
  bool running_ = false;
};

}  // namespace gamekit
