#pragma once
// The controller of the "BreakerGame" screen. Its fields and operations are
// grouped by concern, and each concern has its own source file:
//
//   field    breaker_game_controller_field.cpp    levels, the brick field, score,
//                                                 brick counters, new-best sign
//   serve    breaker_game_controller_serve.cpp    serve routine, ball creation, launch
//   buffs    breaker_game_controller_buffs.cpp    the power-up effects
//   flow     breaker_game_controller_flow.cpp     creation, first frame, start
//                                                 attributes, restart, reset, lives,
//                                                 game over, level sign, time-scale
//                                                 ramp, pause and focus, layout,
//                                                 options-menu branch
//   level    breaker_game_controller_level.cpp    level end, interstitial pace,
//                                                 LoadStateForBreaker
//   save     breaker_game_controller_save.cpp     the save file
//   no-lives breaker_game_controller_no_lives.cpp the no-lives menu and rewarded continue
//
// The options menu uses: the overlay's menu (shown, hidden), Zaglushka_For_Menu_UI
// (shown), ExitToMainMenu_Bool and RestartGame_Bool (set), TimeScaleUp() and
// TimeScaleUp_Coroutine_Stop().

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/breaker_ad_hosts.h"
#include "breaker/levels_data.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/game_kit.h"
#include "gamekit/game_over.h"
#include "gamekit/save_slot.h"
#include "screens/options_menu_host.h"

namespace eng {
class Object;
}  // namespace eng
namespace ads {
class AdController;
class AdRewardVideoController;
}  // namespace ads
namespace mode {
class GameMode;
}
namespace sound {
class SoundController;
}

namespace breaker {

class Breaker_Arrow;
class Breaker_Paddle;

class Breaker_GameController : public eng::Component,
                               public screens::OptionsMenuHost,
                               public ads::BreakerInterstitialHost,
                               public ads::RewardedVideoHost {
 public:
  // ---- state, grouped by concern ----

  // The game's numbers: what the difficulty sets at the first frame, the
  // scoring-run values and the starts of lives and of the no-lives countdown.
  struct Tuning {
    float BallSpeed_Start = 8;
    float BallSpeed_GlobalAdd_Delta = 0.5f;
    float BallSpedd_Add_Delta = 0.04f;
    float BallSpedd_Add_Delta_Obstacle = 0.02f;
    int32_t Chance_BuffsDebuffs_Delta = 0;
    int32_t Breaker_ScoreAdd_Type_01 = 5;
    int32_t Breaker_ScoreAdd_Type_02 = 10;
    int32_t Breaker_ScoreAdd_Type_03 = 20;
    int32_t Breaker_ScoreAdd_Type_04 = 40;
    int32_t Breaker_LivesCount_Start = 3;
    int32_t NoLives_Menu_Timer_CountDownValue_Start = 15;
  };

  // The brick field as the screen builds it: the levels read at the first
  // frame, the lattice, the brick and obstacle templates and their pictures.
  struct Field {
    std::vector<LevelGrid> LevelsData;  // index n holds level n; 0 is never played
    std::vector<char> LevelsSmall;      // by level: laid on the second, smaller lattice
    int32_t maxRows = 14;
    int32_t maxCols = 13;
    float initialBrickSpawnPositionX = 0;  // set in the screen
    float initialBrickSpawnPositionY = 9.1f;
    std::string BrickPrefab;               // template path of one brick
    std::string BrickObstaclePrefab;       // template path of one obstacle
    std::vector<std::string> BrickSprite;  // pictures by the index of the brick-code table
    std::vector<eng::Color> BrickColors;   // colours by the index of the brick-code table
    eng::Vec3 Paddle_StartPosition{4.5f, -3.6f, -1.5f};
  };

  // The game in play: level, score, lives and what this level has counted.
  struct Play {
    int32_t CurrentLevel = 1;
    int32_t Breaker_Score = 0;
    int32_t Breaker_ScoreAdd = 0;  // value of the current scoring run
    int32_t Breaker_LivesCount = 3;
    int32_t Breaker_BricksCount = 0;
    int32_t Breaker_BricksDestroyedCount = 0;
    bool LevelScaleSmall = false;
    float BallSpeed_GlobalAdd = 0;
    int32_t LevelCountForAdd = 2;
    float TimeSinceLastBuff = 0;  // game clock at the last power-up drop
    int32_t NoLives_Menu_Timer_CountDownValue = 15;
    std::vector<eng::Ref<eng::Object>> BallsListTemp;  // the balls a multi-ball copies
  };

  // The flow's flags: where the game stands between serve, level end,
  // interstitial, no-lives menu and game over.
  struct Flow {
    bool BreakerInGame_Bool = false;
    bool IsBallInGame_Bool = false;
    bool IsPaddleShoot_Bool = false;
    bool IsLightningBall_Bool = false;
    bool Sign_New_Best_Score_Bool = false;  // the new-best sign may still show this game
    bool GameOver_No_More_Lives_Bool = false;
    bool GameOver_All_Levels_Done_Bool = false;
    bool Interstitial_BeforeShow_Bool = false;
    bool Interstitial_InShow_Bool = false;
    bool Interstitial_IsOpen = false;
    bool Global_Pause = false;
    bool LoadNextLevel_Bool = false;
    bool RestartGame_Bool = false;
    bool ExitToMainMenu_Bool = false;
    bool NoLives_Menu_IsOpen_Bool = false;
  };

  // The screen's own objects, set when it is built (the shared overlay is `overlay`).
  struct Scene {
    eng::Ref<eng::Object> BricksGr, ObstaclesGr, BallsGr, BuffsGr, BulletsGr;
    eng::Ref<eng::Object> PaddleGr, ArrowGr;
    eng::Ref<eng::Object> initialBallRb;  // the last created ball
    // A line under the waiting ball telling a newcomer how to serve; shown with
    // the arrow until the first launch on this screen.
    eng::Ref<eng::Object> aimHint;
    eng::Ref<eng::Object> scoreUI_gr, ScoreHud, HiScoreHud, Breaker_BricksTargetHud;
    eng::Ref<eng::Object> Breaker_LevelHud, Breaker_livesHud, LevelMode_Text;
    eng::Ref<eng::Object> Sign_Level_Number, LevelNumberHud;
    eng::Ref<eng::Object> Sign_No_More_Lives, Sign_All_Levels_Done;
    // Shown from a cleared level's last brick until the next level's sign.
    eng::Ref<eng::Object> levelClearSign;
    // Shown instead of a game when the level resource cannot be read.
    eng::Ref<eng::Object> levelsUnreadableSign;
    eng::Ref<eng::Object> Canvas_NoLives_Menu, NoLives_Menu_Timer_UI, b_no_lives_menu_close;
    eng::Ref<eng::Object> Zaglushka_For_Menu_UI;  // over the menus during a hand-over
    eng::Ref<eng::Object> bottom_gr;
  };

  Tuning tuning;
  Field field;
  Play play;
  Flow flow;
  Scene scene;
  gamekit::GameOverlay overlay;  // options menu, new-best sign, fade, blocker

  // ---- collaborators, found when the screen's objects are created ----
  eng::Ref<ads::AdController> adController;
  eng::Ref<ads::AdRewardVideoController> adRewardVideoController;
  eng::Ref<mode::GameMode> gameMode;
  eng::Ref<sound::SoundController> soundController;
  eng::Ref<Breaker_Arrow> breaker_Arrow;    // the arrow component of ArrowGr
  eng::Ref<Breaker_Paddle> breaker_Paddle;  // the screen's single paddle

  // ---- the stored names of this difficulty, chosen at the first frame ----
  std::string savePath;
  std::string settings_FileDate_String;                    // save-date key
  std::string settings_HiScore_String = "BreakerHiScore";  // best-score key

  // ---- lifecycle ----
  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  // A new display size: the band layout again, as a fresh screen at that size.
  void onDisplayChanged() override;

  // ---- field, score, counters (breaker_game_controller_field.cpp) ----
  eng::Routine GenerateBricks_Coroutine();
  void Update_Score(int32_t brickNumber);
  void Update_Score_UI();

  // ---- serve (breaker_game_controller_serve.cpp) ----
  void GameState_BallInGame();

  // ---- power-ups (breaker_game_controller_buffs.cpp) ----
  void Buff_Lives_Add();
  void Buff_BallSpeed_Up();
  void Buff_BallSpeed_Down();
  void Buff_MultiBall();
  void Instatiate_Balls_In_MultiBall(eng::Object& t);
  void Buff_LightningBall();

  // ---- flow (breaker_game_controller_flow.cpp) ----
  // A lost ball: next frame, with no ball left, a life goes.
  void CheckGameOver();
  void ShowLevelNumberSign();
  void TimeScaleUp();

  // ---- level change (breaker_game_controller_level.cpp) ----
  void LoadStateForBreaker() override;

  // ---- no-lives menu (breaker_game_controller_no_lives.cpp) ----
  void Close_NoLives_Menu();
  void For_ShowRewardBasedAd() override;
  void For_HandleRewardBasedVideoRewarded() override;
  void For_HandleRewardBasedVideoClosed() override;

  // ---- what the advertising controllers set (level) ----
  void setInterstitial_InShow_Bool(bool on) override;
  void setInterstitial_IsOpen(bool on) override;
  void setTimeSinceLastLoad_RewardAd(float clock) override;

  // ---- shared helpers ----
  // The kit's setText; a label that fits its column (Breaker_HudFit) gets its font for the text.
  static void setText(const eng::Ref<eng::Object>& obj, const std::string& text);

  // ---- options menu (flow) ----
  Game optionsMenuGame() const override { return Game::Breaker; }
  eng::Object* optionsMenuCanvas() const override { return overlay.menu.get(); }
  // In a game, and on the notice of unreadable levels (the menu leads home).
  bool optionsMenuKeysEnabled() const override {
    return flow.BreakerInGame_Bool || levelsUnreadable();
  }
  // Not while the no-lives menu counts down or an interstitial is about to show.
  bool interruptionMayOpenMenu() const override;
  void Options_Menu_Open() override;
  void Options_Menu_Close() override;
  void Options_Menu_Home() override;
  void Options_Menu_Retry() override;

  // The no-lives panel's buttons are reached by the keys like any menu's.
  unsigned claimedNavigation() const override {
    return flow.NoLives_Menu_IsOpen_Bool ? eng::kClaimNone : gameControlsClaim();
  }
  std::string typeName() const override { return "Breaker_GameController"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  // ---- field ----
  // Reads "prefab/Breaker/Breaker_Levels"; on a content fault logs why and
  // returns no levels.
  std::vector<LevelGrid> LoadLevelsData();
  // No playable level could be read: the screen shows so and runs no game.
  bool levelsUnreadable() const { return field.LevelsData.empty(); }
  eng::Routine ScoreScale();
  void UpdateHiScore_UI_OnStart();
  void Update_BricksTarget_UI();
  // The kit's new-best sign, once per game, when the score passes the stored best.
  void ShowNewHiScoreSign();
  // Makes every live brick's collider a trigger (lightning) or solid again.
  void SetBricksTrigger(bool trigger);

  // ---- serve ----
  void InstatiateBall();
  void GameState_BallOnPaddle_PaddleAppearAtStartPos(float deltaT);
  void GameState_BallOnPaddle_PaddleMoveToStartPos(float deltaT);
  eng::Routine GameState_BallOnPaddle_PaddleMoveToStartPos_Coroutine(float deltaT);
  void Stop_GameState_BallOnPaddle_Coroutine();

  // ---- power-ups ----
  eng::Routine Buff_LightningBall_Coroutine();

  // ---- flow ----
  void AssignStartGameAttributes();
  void RestartGame();
  void ResetToDefaultSettings();
  eng::Routine CheckGameOver_Coroutine();
  eng::Routine GameOver_Coroutine();
  eng::Routine ShowLevelNumberSign_Coroutine();
  eng::Routine TimeScaleUp_Coroutine();
  void TimeScaleUp_Coroutine_Stop();
  void ChangeResolution();
  void startNewGameValues();
  void loseForLackOfLives();
  // ShowBannerInGame_Breaker: its close (or failure) comes back through LoadStateForBreaker.
  void showBreakerInterstitial();
  void freezeForInterruption();
  void configureGameOver();
  // The flow's fields in dumps.
  void dumpFlowFields(nlohmann::json& out) const;

  // ---- level change ----
  eng::Routine Load_Next_Level_Coroutine();
  eng::Routine LoadStateForBreaker_Coroutine();
  bool rewardedVideoLoaded() const;
  bool rewardedVideoDue(double gap) const;
  void loadRewardedVideo();
  // Loads a Breaker interstitial when none exists; true when it asked for one.
  bool loadMissingInterstitial();

  // ---- no-lives menu ----
  eng::Routine Open_NoLives_Menu();
  // One countdown tick; re-schedules itself as "NoLives_Menu_CountDownTimer".
  void NoLives_Menu_CountDownTimer();
  eng::Routine NoLives_Menu_CountDownTimer_GameOver();
  eng::Routine For_HandleRewardBasedVideoClosed_Coroutine();
  void closeNoLivesMenu();
  void continueOrLose(float serveDeltaT);

  // ---- save file (breaker_game_controller_save.cpp) ----
  void SaveFile();
  void LoadFile();
  void DeleteFile();

  // ---- private state ----
  eng::RoutineHandle GameState_BallOnPaddle_Coroutine;
  eng::RoutineHandle IsLightning_Coroutine;
  eng::RoutineHandle IsTimeScaleUp_Coroutine, IsLevelNumberSign_Coroutine;
  float TimeSinceLastLoad_RewardAd = 0;
  gamekit::DesignedLayout designedLayout_;
  gamekit::SaveSlot saveSlot_;          // savePath and its save-date key
  gamekit::GameOverSequence gameOver_;  // the shared end of a game
  eng::RoutineHandle checkGameOver_;    // the one pending lost-ball check
  eng::RoutineHandle noLivesGameOver_;  // the countdown's last 0.15 s
  bool launchedOnce_ = false;           // a ball was launched on this screen
};

}  // namespace breaker
