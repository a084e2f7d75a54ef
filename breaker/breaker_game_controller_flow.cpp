// The game's life on the screen: creation, first frame, start attributes,
// restart, the reset between serves, lives, game over, the level sign, the
// time-scale ramp, pause and focus, the layout and the options-menu branch.
#include <algorithm>
#include <array>
#include <cassert>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_arrow.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "gamekit/start.h"
#include "layout/resolution_band.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "sound/sound_controller.h"

namespace breaker {

namespace {

// What the difficulty sets, by mode::Difficulty (Classic, Easy, Hard).
struct DifficultyRow {
  // The rows below are filled by position, so the order of these fields must match theirs.
  float ballSpeedStart, globalAddDelta, brickAddDelta, obstacleAddDelta;
  int32_t chanceDelta;
};
// Indexed by the numeric value of mode::Difficulty; a reordered or longer enum needs the same
// change here.
constexpr std::array<DifficultyRow, 3> kByDifficulty = {{
    {8, 0.5f, 0.04f, 0.02f, 0},
    {8, 0.4f, 0.03f, 0.01f, -15},
    {10, 0.8f, 0.07f, 0.03f, 30},
}};

constexpr double kLevelSignDelay = 0.1;
constexpr double kLevelSignShown = 2.5;

// The ramp after the options menu: ten steps of 0.1, each held 0.04 game seconds.
constexpr int kRampSteps = 10;
constexpr float kRampStep = 0.1f;
constexpr double kRampHold = 0.04;

// A serve after a lost life places the paddle at once.
constexpr float kServeAppear = 0.01f;

// Camera half-height, score panel, options buttons and bottom strip by band.
constexpr gamekit::BandLayouts kBandLayouts{
    .tall = {.cameraHalfHeight = 11,
             .liftScorePanel = true,
             .optionsButtonShift = {-24, -23},
             .bottomDrop = 0.4f},
    .veryTall = {.cameraHalfHeight = 12,
                 .liftScorePanel = true,
                 .optionsButtonShift = {-43, -23},
                 .bottomDrop = 0.55f},
    .wide = {.cameraHalfHeight = 10, .optionsButtonShift = {37, 0}},
};

using gamekit::show;

void destroyChildren(eng::Screen& s, const eng::Ref<eng::Object>& group) {
  for (eng::Object* o : eng::liveChildren(group)) s.destroy(o);
}

}  // namespace

// ---- creation and first frame ----

void Breaker_GameController::awake() {
  gamekit::findCollaborators(*this, screen());
  adRewardVideoController = screen().requireComponent<ads::AdRewardVideoController>();
  breaker_Arrow = scene.ArrowGr->getComponent<Breaker_Arrow>();
  assert(breaker_Arrow && "the arrow holder carries the arrow");
  breaker_Paddle = screen().requireComponent<Breaker_Paddle>();
  gamekit::enterGame(&mode::GameMode::Set_Breaker_Game_Global_State);
  ChangeResolution();
}

void Breaker_GameController::start() {
  AssignStartGameAttributes();
  play.BallsListTemp.clear();
  flow.BreakerInGame_Bool = true;
  adRewardVideoController->InitializeRewardBasedAd();
  configureGameOver();
  field.LevelsData = LoadLevelsData();
  RestartGame();
}

void Breaker_GameController::AssignStartGameAttributes() {
  gamekit::StartAttributes a = gamekit::startAttributes(engine(), mode::Variant::Breaker);
  // The player's own levels keep their own keys; a test of them keeps none.
  if (const mode::CustomLevels* custom = mode::customLevels()) {
    a.bestScoreKey = custom->bestScoreKey();
    const std::string file = custom->saveFile(a.difficulty);
    a.slot = file.empty() ? gamekit::SaveSlot()
                          : gamekit::SaveSlot(engine(), engine().data().path(file),
                                              custom->saveDateKey(a.difficulty));
  }
  settings_HiScore_String = a.bestScoreKey;
  saveSlot_ = a.slot;
  savePath = a.slot.path();
  settings_FileDate_String = a.slot.dateKey();
  setText(scene.LevelMode_Text, a.label);
  const DifficultyRow& row = kByDifficulty[static_cast<size_t>(a.difficulty)];
  tuning.BallSpeed_Start = row.ballSpeedStart;
  tuning.BallSpeed_GlobalAdd_Delta = row.globalAddDelta;
  tuning.BallSpedd_Add_Delta = row.brickAddDelta;
  tuning.BallSpedd_Add_Delta_Obstacle = row.obstacleAddDelta;
  tuning.Chance_BuffsDebuffs_Delta = row.chanceDelta;
}

// ---- a new game, also the resumed one ----

void Breaker_GameController::RestartGame() {
  engine().time().timeScale = 1;
  if (levelsUnreadable()) {
    // Nothing to play: no field, no serve, no game over; a save offered by the
    // start screen stays as it is for when the levels can be read again.
    flow.BreakerInGame_Bool = false;
    mode::LoadGame_bool = false;
    show(overlay.menu, false);
    show(scene.Zaglushka_For_Menu_UI, false);
    show(scene.levelsUnreadableSign, true);
    breaker_Paddle->HidePaddleSprite();
    return;
  }
  // Nothing of the old game may act on the new one: a level end, a lost life,
  // a game over or a countdown still waiting ends here. A hand-over calling
  // this finishes its own step first.
  stopAllRoutines();
  cancelAllInvokes();
  IsTimeScaleUp_Coroutine = {};
  IsLevelNumberSign_Coroutine = {};
  checkGameOver_ = {};
  noLivesGameOver_ = {};
  gameOver_.stop();
  Stop_GameState_BallOnPaddle_Coroutine();
  destroyChildren(screen(), scene.BricksGr);
  destroyChildren(screen(), scene.ObstaclesGr);
  ResetToDefaultSettings();
  breaker_Paddle->HidePaddleSprite();
  show(scene.ArrowGr, false);
  for (const auto* o :
       {&overlay.newBestSign, &scene.Sign_No_More_Lives, &scene.Sign_All_Levels_Done,
        &scene.Sign_Level_Number, &scene.levelClearSign, &overlay.fade, &scene.Canvas_NoLives_Menu})
    show(*o, false);
  scene.ScoreHud->localScale = {1, 1, 1};
  flow.BreakerInGame_Bool = true;
  flow.GameOver_No_More_Lives_Bool = flow.GameOver_All_Levels_Done_Bool = false;
  flow.NoLives_Menu_IsOpen_Bool = false;

  if (mode::LoadGame_bool) {
    mode::LoadGame_bool = false;
    LoadFile();
  } else {
    startNewGameValues();
  }
  Update_Score_UI();
  UpdateHiScore_UI_OnStart();
  setText(scene.Breaker_livesHud, std::to_string(play.Breaker_LivesCount));
  play.LevelCountForAdd = 2;
  startRoutine(GenerateBricks_Coroutine());
  GameState_BallOnPaddle_PaddleAppearAtStartPos(kServeAppear);
  flow.Sign_New_Best_Score_Bool = true;
  show(overlay.blocker, false);
  show(scene.Zaglushka_For_Menu_UI, false);
  play.NoLives_Menu_Timer_CountDownValue = tuning.NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::startNewGameValues() {
  play.CurrentLevel = 1;
  play.Breaker_Score = 0;
  play.Breaker_LivesCount = tuning.Breaker_LivesCount_Start;
}

void Breaker_GameController::ResetToDefaultSettings() {
  flow.IsBallInGame_Bool = false;
  breaker_Arrow->ArrowDirectionAssigned_Bool = false;
  breaker_Paddle->StopPaddleWidth_InPaddle();
  breaker_Paddle->StopPaddleShoot_InPaddle();
  stopRoutine(IsLightning_Coroutine);
  destroyChildren(screen(), scene.BallsGr);
  destroyChildren(screen(), scene.BulletsGr);
  destroyChildren(screen(), scene.BuffsGr);
  if (play.Breaker_BricksCount == play.Breaker_BricksDestroyedCount)
    destroyChildren(screen(), scene.ObstaclesGr);
  flow.IsLightningBall_Bool = false;
  SetBricksTrigger(false);
  play.Breaker_ScoreAdd = 0;
  play.BallSpeed_GlobalAdd = 0;
}

// ---- lives ----

void Breaker_GameController::CheckGameOver() {
  // Two last balls falling in one frame are one lost life.
  if (checkGameOver_.running()) return;
  // The handle is what lets the test above recognise a check still pending.
  checkGameOver_ = startRoutine(CheckGameOver_Coroutine());
}

eng::Routine Breaker_GameController::CheckGameOver_Coroutine() {
  co_await eng::nextFrame();
  if (!eng::liveChildren(scene.BallsGr).empty() || !flow.BreakerInGame_Bool ||
      play.Breaker_BricksCount == play.Breaker_BricksDestroyedCount)
    co_return;
  if (auto* p = breaker_Paddle.get()) {
    p->HidePaddleSprite();
    p->InstatiatePaddleDestroyParticles();
  }
  ResetToDefaultSettings();
  play.Breaker_LivesCount -= 1;
  if (play.Breaker_LivesCount > 0) {
    GameState_BallOnPaddle_PaddleAppearAtStartPos(kServeAppear);
    co_return;
  }
  setText(scene.Breaker_livesHud, std::to_string(play.Breaker_LivesCount));
  if (adRewardVideoController->rewardAd_AdLoaded_Bool) {
    startRoutine(Open_NoLives_Menu());
    co_return;
  }
  loseForLackOfLives();
}

void Breaker_GameController::loseForLackOfLives() {
  flow.BreakerInGame_Bool = false;
  flow.GameOver_No_More_Lives_Bool = true;
  startRoutine(GameOver_Coroutine());
  engine().log().info("GAME OVER");
}

// ---- game over, lost or won ----

eng::Routine Breaker_GameController::GameOver_Coroutine() {
  // The blocker, "ScoreTmp", the deleted save and the timeline are the kit's;
  // Breaker chooses its pre-step, its two signs and its hand-over.
  gameOver_.begin(*this, {overlay.blocker, overlay.fade, soundController, adController, this},
                  play.Breaker_Score, saveSlot_);
  co_return;
}

void Breaker_GameController::configureGameOver() {
  gameOver_.levelReached = [this] { return play.CurrentLevel; };
  gameOver_.preStep = [this] {
    adRewardVideoController->UnRegisterDelegateForRewardAd();
    if (!adController->interstitialExists()) adController->LoadBannerInGame_Breaker();
  };
  gameOver_.sign = [this] {
    return flow.GameOver_All_Levels_Done_Bool ? scene.Sign_All_Levels_Done
                                              : scene.Sign_No_More_Lives;
  };
  gameOver_.signSound = [this](const eng::Ref<sound::SoundController>&) {
    if (flow.GameOver_No_More_Lives_Bool)
      gamekit::playSound(soundController, &sound::SoundController::Play_GameOver);
    else if (flow.GameOver_All_Levels_Done_Bool)
      gamekit::playSound(soundController, &sound::SoundController::Play_NewBestScore);
  };
  gameOver_.afterSign = [this] {
    show(scene.Sign_No_More_Lives, false);
    show(scene.Sign_All_Levels_Done, false);
    flow.GameOver_No_More_Lives_Bool = flow.GameOver_All_Levels_Done_Bool = false;
  };
  gameOver_.handOver = [this] { showBreakerInterstitial(); };
}

void Breaker_GameController::showBreakerInterstitial() {
  adController->ShowBannerInGame_Breaker();
}

// ---- level sign ----

void Breaker_GameController::ShowLevelNumberSign() {
  show(scene.levelClearSign, false);
  if (IsLevelNumberSign_Coroutine.running()) {
    stopRoutine(IsLevelNumberSign_Coroutine);
    show(scene.Sign_Level_Number, false);
  }
  IsLevelNumberSign_Coroutine = startRoutine(ShowLevelNumberSign_Coroutine());
}

eng::Routine Breaker_GameController::ShowLevelNumberSign_Coroutine() {
  setText(scene.LevelNumberHud, "LEVEL " + std::to_string(play.CurrentLevel));
  co_await eng::seconds(kLevelSignDelay);
  show(scene.Sign_Level_Number, true);
  gamekit::playSound(soundController, &sound::SoundController::Play_Breaker_Start_Level);
  co_await eng::seconds(kLevelSignShown);
  show(scene.Sign_Level_Number, false);
}

// ---- time-scale ramp ----

void Breaker_GameController::TimeScaleUp() {
  // Two ramps at once would each add their steps and reach full speed too soon.
  stopRoutine(IsTimeScaleUp_Coroutine);
  IsTimeScaleUp_Coroutine = startRoutine(TimeScaleUp_Coroutine());
}

// Each hold is counted in game time, so the early steps last longer in real time: 0.4 s at scale
// 0.1, 0.2 s at 0.2, down to 0.04 s at 1. From a standstill the ramp takes about 1.2 real seconds.
eng::Routine Breaker_GameController::TimeScaleUp_Coroutine() {
  for (int i = 0; i < kRampSteps; ++i) {
    // Ten float steps of 0.1 overshoot 1 a little; the ramp never goes past it.
    engine().time().timeScale = std::min(1.0f, engine().time().timeScale + kRampStep);
    // The scale is raised before the wait; with the clock at 0, a wait in game time would not end.
    co_await eng::seconds(kRampHold);
  }
  // Ends on exactly 1, whatever rounding the float steps left.
  engine().time().timeScale = 1;
  co_await eng::nextFrame();
}

// Leaves the time scale wherever the ramp had brought it; a caller that wants a standstill sets 0
// afterwards.
void Breaker_GameController::TimeScaleUp_Coroutine_Stop() {
  stopRoutine(IsTimeScaleUp_Coroutine);
}

// ---- pause and focus ----

void Breaker_GameController::onApplicationPause(bool paused) {
  flow.Global_Pause = paused;
  freezeForInterruption();
}

void Breaker_GameController::onApplicationFocus(bool focused) {
  if (!focused) {
    if (!flow.Global_Pause) freezeForInterruption();
    return;
  }
  freezeForInterruption();
  // The interstitial was about to show when focus went: ask again.
  if (flow.Interstitial_InShow_Bool && !flow.Interstitial_IsOpen)
    adController->ShowBannerInGame_Breaker();
}

bool Breaker_GameController::interruptionMayOpenMenu() const {
  // Without a menu there would be no way back, so a missing menu never freezes.
  return optionsMenuKeysEnabled() && overlay.menu && !flow.NoLives_Menu_IsOpen_Bool &&
         !flow.Interstitial_BeforeShow_Bool;
}

void Breaker_GameController::freezeForInterruption() {
  if (!interruptionMayOpenMenu() || overlay.menu->activeSelf()) return;
  TimeScaleUp_Coroutine_Stop();
  engine().time().timeScale = 0;
  overlay.menu->setActive(true);
}

// ---- layout ----

void Breaker_GameController::ChangeResolution() {
  const eng::Display& d = engine().display();
  const float screenWidth = static_cast<float>(d.width);
  const float screenHeight = static_cast<float>(d.height);
  const float aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  const layout::ResolutionBand band = layout::resolutionBand(aspectRatio);
  // The no-lives menu's close button moves as the options buttons do.
  gamekit::applyBandLayout(band, kBandLayouts, screen().camera(),
                           {scene.scoreUI_gr,
                            overlay.optionsButton,
                            overlay.closeButton,
                            scene.bottom_gr,
                            {scene.b_no_lives_menu_close}},
                           designedLayout_);
}

void Breaker_GameController::onDisplayChanged() {
  ChangeResolution();
}

// ---- options menu ----

void Breaker_GameController::Options_Menu_Open() {
  TimeScaleUp_Coroutine_Stop();
  engine().time().timeScale = 0;
  show(overlay.menu, true);
}

void Breaker_GameController::Options_Menu_Close() {
  TimeScaleUp();
  show(overlay.menu, false);
}

void Breaker_GameController::Options_Menu_Home() {
  flow.ExitToMainMenu_Bool = true;
  show(scene.Zaglushka_For_Menu_UI, true);
  showBreakerInterstitial();
}

void Breaker_GameController::Options_Menu_Retry() {
  flow.RestartGame_Bool = true;
  show(scene.Zaglushka_For_Menu_UI, true);
  showBreakerInterstitial();
}

// ---- dumps ----

void Breaker_GameController::dumpFlowFields(nlohmann::json& out) const {
  out["Breaker_LivesCount_Start"] = tuning.Breaker_LivesCount_Start;
  out["GameOver_No_More_Lives_Bool"] = flow.GameOver_No_More_Lives_Bool;
  out["GameOver_All_Levels_Done_Bool"] = flow.GameOver_All_Levels_Done_Bool;
  out["LoadNextLevel_Bool"] = flow.LoadNextLevel_Bool;
  out["RestartGame_Bool"] = flow.RestartGame_Bool;
  out["ExitToMainMenu_Bool"] = flow.ExitToMainMenu_Bool;
  out["Interstitial_BeforeShow_Bool"] = flow.Interstitial_BeforeShow_Bool;
  out["Interstitial_InShow_Bool"] = flow.Interstitial_InShow_Bool;
  out["Interstitial_IsOpen"] = flow.Interstitial_IsOpen;
  out["Global_Pause"] = flow.Global_Pause;
  out["NoLives_Menu_Timer_CountDownValue"] = play.NoLives_Menu_Timer_CountDownValue;
  out["TimeSinceLastLoad_RewardAd"] = TimeSinceLastLoad_RewardAd;
  out["savePath"] = savePath;
  out["settings_FileDate_String"] = settings_FileDate_String;
  out["settings_HiScore_String"] = settings_HiScore_String;
}

}  // namespace breaker
