#include "gamekit/game_over.h"

#include "ads/ad_controller.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "gamekit/hud.h"
#include "gamekit/save_slot.h"
#include "mode/variants.h"
#include "screens/game_over_controller.h"
#include "screens/options_menu_host.h"
#include "shell/score_table.h"

namespace gamekit {

void GameOverSequence::begin(eng::Component& owner, const GameOverParts& parts, int32_t finalScore,
                             const SaveSlot& slot) {
  if (running_) return;
  running_ = true;
  owner_ = &owner;
  show(parts.blocker, true);
  owner.engine().settings().setInt(mode::keys::ScoreTmp, finalScore);
  shell::recordFinishedGame(owner.engine(), finalScore, levelReached ? levelReached() : 0);
  // A new best is on disk before the save goes: a quit in the seconds before
  // the game-over screen, or a kill at any moment, loses neither.
  if (screens::GameOverController::commitBestScore(
          owner.engine(), screens::GameOverController::bestScoreKeyFromFlags(), finalScore))
    owner.engine().storeSettingsNow();
  slot.discard();  // most games end before anything was saved: then it is silent
  // A menu opened in the frames around the end would freeze the timeline and
  // lie under the blocker, out of reach: the end closes it.
  if (parts.menu && parts.menu->optionsMenuOpen()) parts.menu->closeOptionsMenuForGameOver();
  routines_.push_back(owner.startRoutine(timeline(parts)));
}

void GameOverSequence::stop() {
  for (auto& h : routines_) h.stop();
  routines_.clear();
  running_ = false;
}

// parts is taken by value because the routine outlives the call to begin, whose reference may be
// gone after the first wait.
eng::Routine GameOverSequence::timeline(GameOverParts parts) {
  co_await eng::seconds(game_over::kPreStepDelay);
  if (preStep) preStep();
  // These are started, not awaited, so their delays all count from the pre-step: the sign hides at
  // 1 + 6.5 = 7.5 s, 2.25 s before the hand-over at 9.75 s.
  routines_.push_back(owner_->startRoutine(signRoutine(parts.sound)));
  routines_.push_back(owner_->startRoutine(fadeRoutine(parts.fade)));
  routines_.push_back(owner_->startRoutine(handOverRoutine(parts.ads)));
}

eng::Routine GameOverSequence::signRoutine(eng::Ref<sound::SoundController> sound) {
  co_await eng::seconds(game_over::kSignDelay);
  if (signSound)
    signSound(sound);
  else
    playSound(sound, &sound::SoundController::Play_GameOver);
  if (sign) show(sign(), true);
  co_await eng::seconds(game_over::kSignShown);
  if (sign) show(sign(), false);
  if (afterSign) afterSign();
}

eng::Routine GameOverSequence::fadeRoutine(eng::Ref<eng::Object> fade) {
  co_await eng::seconds(game_over::kFadeDelay);
  show(fade, true);
}

eng::Routine GameOverSequence::handOverRoutine(eng::Ref<ads::AdController> ads) {
  co_await eng::seconds(game_over::kHandOverDelay);
  // Cleared first, so the hand-over code already sees running() as false.
  running_ = false;
  if (handOver)
    handOver();
  else if (ads)
    ads->ShowBannerGameOver();
  else
    owner_->engine().loadScreen("GameOver");
}

}  // namespace gamekit
