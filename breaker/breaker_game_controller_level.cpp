// The end of a level, the advertising pace between levels and the one
// hand-over routine, LoadStateForBreaker, through which the screen moves on
// after the Breaker interstitial: next level, restart, main menu, game over.
#include "ads/ad_controller.h"
#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/interstitial_pacing.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/hud.h"
#include "mode/custom_levels.h"

namespace breaker {

namespace {

// The waits of the level's end, in seconds. With no interstitial to show, a cleared level takes
// 0.2 + 1 = 1.2 seconds to reach the hand-over.
constexpr double kBeforeNextLevel = 0.2;
constexpr double kBeforeHandOver = 1;
constexpr double kBeforeInterstitial = 1.5;
// The paddle glides back from where it was.
constexpr float kPaddleGlide = 0.01f;

using gamekit::show;

}  // namespace

bool Breaker_GameController::rewardedVideoLoaded() const {
  return adRewardVideoController->rewardAd_AdLoaded_Bool;
}

// Compares the screen clock with the reading kept from the last load, and a video already loaded
// is never asked for again. Without a rewarded-video controller this can still be true;
// loadRewardedVideo then does nothing.
bool Breaker_GameController::rewardedVideoDue(double gap) const {
  return !rewardedVideoLoaded() &&
         rewardReloadDue(screen().clock(), TimeSinceLastLoad_RewardAd, gap);
}

void Breaker_GameController::loadRewardedVideo() {
  adRewardVideoController->LoadRewardBasedAd();
}

// True only when a load was started. False covers both a missing controller and an interstitial
// that already exists; callers then go on to the rewarded video, so one pass starts at most one
// load.
bool Breaker_GameController::loadMissingInterstitial() {
  auto* ads = adController.get();
  if (!ads || ads->interstitialExists()) return false;
  ads->LoadBannerInGame_Breaker();
  return true;
}

// ---- the end of a level ----

eng::Routine Breaker_GameController::Load_Next_Level_Coroutine() {
  show(overlay.blocker, true);
  co_await eng::nextFrame();
  if (!eng::liveChildren(scene.BricksGr).empty() || !flow.BreakerInGame_Bool ||
      play.Breaker_LivesCount < 1) {
    show(overlay.blocker, false);
    co_return;
  }
  ResetToDefaultSettings();
  if (play.CurrentLevel >= static_cast<int32_t>(field.LevelsData.size()) - 1) {
    flow.BreakerInGame_Bool = false;
    flow.GameOver_All_Levels_Done_Bool = true;
    startRoutine(GameOver_Coroutine());
    GameState_BallOnPaddle_PaddleMoveToStartPos(kPaddleGlide);
    engine().log().info("GAME OVER VICTORY");
    co_return;
  }
  show(scene.levelClearSign, true);
  co_await eng::seconds(kBeforeNextLevel);
  play.CurrentLevel += 1;
  SaveFile();
  flow.LoadNextLevel_Bool = true;
  const int32_t n = play.LevelCountForAdd;
  play.LevelCountForAdd = n + 1;

  switch (levelAdStep(n)) {
    case LevelAdStep::OfferInterstitial:
      if (adController && adController->interstitialLoaded()) {
        flow.Interstitial_BeforeShow_Bool = true;
        co_await eng::seconds(kBeforeInterstitial);
        play.LevelCountForAdd = 0;
        // Its close, or its failure to show, comes back through LoadStateForBreaker.
        showBreakerInterstitial();
        co_return;
      }
      loadMissingInterstitial();
      break;
    case LevelAdStep::InterstitialFirst:
      if (!loadMissingInterstitial() && rewardedVideoDue(kRewardReloadAfterLevel))
        loadRewardedVideo();
      break;
    case LevelAdStep::RewardedVideoFirst:
      if (rewardedVideoDue(kRewardReloadAfterLevel))
        loadRewardedVideo();
      else
        loadMissingInterstitial();
      break;
    case LevelAdStep::Nothing:
      break;
  }
  co_await eng::seconds(kBeforeHandOver);
  startRoutine(LoadStateForBreaker_Coroutine());
}

// ---- the hand-over ----

void Breaker_GameController::LoadStateForBreaker() {
  startRoutine(LoadStateForBreaker_Coroutine());
}

eng::Routine Breaker_GameController::LoadStateForBreaker_Coroutine() {
  co_await eng::nextFrame();
  if (play.LevelCountForAdd == 0) adController->DestroyBannerBreakerInGame();
  // What the player chose in the options menu wins over a pending level
  // change: that level is saved already, so Home and Resume still give it.
  if (flow.RestartGame_Bool) {
    co_await eng::nextFrame();
    show(overlay.menu, false);
    if (!loadMissingInterstitial() && rewardedVideoDue(kRewardReloadAfterRestart))
      loadRewardedVideo();
    // Ends every routine of the old game, this one included once it returns here.
    RestartGame();
  } else if (flow.ExitToMainMenu_Bool) {
    // Levels played from the editor go back to it.
    engine().time().timeScale = 1;
    adRewardVideoController->UnRegisterDelegateForRewardAd();
    adController->DestroyBannerBreakerInGame();
    engine().loadScreen(mode::homeScreenName());
  } else if (flow.LoadNextLevel_Bool) {
    show(overlay.menu, false);
    show(overlay.blocker, false);
    show(scene.Zaglushka_For_Menu_UI, false);
    engine().time().timeScale = 1;
    startRoutine(GenerateBricks_Coroutine());
    GameState_BallOnPaddle_PaddleMoveToStartPos(kPaddleGlide);
  } else if (!flow.BreakerInGame_Bool) {
    engine().time().timeScale = 1;
    engine().loadScreen("GameOver");
  }
  flow.LoadNextLevel_Bool = flow.RestartGame_Bool = flow.ExitToMainMenu_Bool = false;
  flow.Interstitial_BeforeShow_Bool = flow.Interstitial_InShow_Bool = flow.Interstitial_IsOpen =
      false;
}

// ---- what the advertising controller sets ----

void Breaker_GameController::setInterstitial_InShow_Bool(bool on) {
  flow.Interstitial_InShow_Bool = on;
}

void Breaker_GameController::setInterstitial_IsOpen(bool on) {
  flow.Interstitial_IsOpen = on;
}

// Stores a clock reading, not an elapsed time; rewardedVideoDue works out the gap.
void Breaker_GameController::setTimeSinceLastLoad_RewardAd(float clock) {
  TimeSinceLastLoad_RewardAd = clock;
}

}  // namespace breaker
