// The game's life on the screen: creation, first frame, start attributes,
// restart, the reset between serves, lives, game over, the level sign, the
// time-scale ramp, pause and focus, the layout and the options-menu branch.
//
// First version: enough to play the field; the full flow replaces it.
#include "ads/ad_controller.h"
#include "breaker/breaker_arrow.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "shell/game_mode.h"
#include "shell/start_game_controller.h"
#include "shell/variants.h"
#include "sound/sound_controller.h"

namespace breaker {

namespace {

void show(const eng::Ref<eng::Object>& obj, bool on) {
  if (obj) obj->setActive(on);
}

void destroyChildren(eng::Screen& s, const eng::Ref<eng::Object>& group) {
  for (eng::Object* o : Breaker_GameController::liveChildren(group)) s.destroy(o);
}

}  // namespace

void Breaker_GameController::awake() {
  adController = screen().findComponent<ads::AdController>();
  gameMode = screen().findComponent<shell::GameMode>();
  soundController = screen().findComponent<sound::SoundController>();
  breaker_Arrow = ArrowGr ? ArrowGr->getComponent<Breaker_Arrow>() : nullptr;
  breaker_Paddle = screen().findComponent<Breaker_Paddle>();
  shell::GameMode::Set_Breaker_Game_Global_State();
  shell::GameMode::Check_Error_Game_Mode_Classic_Easy_Hard();
  ChangeResolution();
}

void Breaker_GameController::start() {
  AssignStartGameAttributes();
  BallsListTemp.clear();
  BreakerInGame_Bool = true;
  LevelsData = LoadLevelsData();
  RestartGame();
}

void Breaker_GameController::AssignStartGameAttributes() {
  struct Row {
    float start, globalDelta, brickDelta, obstacleDelta;
    int32_t chance;
  };
  // Classic, Easy, Hard.
  static constexpr Row kRows[3] = {
      {8, 0.5f, 0.04f, 0.02f, 0}, {8, 0.4f, 0.03f, 0.01f, -15}, {10, 0.8f, 0.07f, 0.03f, 30}};
  if (shell::GameMode::Global_Breaker_Game_Bool) {
    int i = -1;
    if (shell::GameMode::Global_Classic_Bool)
      i = 0;
    else if (shell::GameMode::Global_Hard_Bool)
      i = 2;
    else if (shell::GameMode::Global_Easy_Bool)
      i = 1;
    if (i >= 0) {
      static const char* kLabels[3] = {"CLASSIC", "EASY", "HARD"};
      setText(LevelMode_Text, kLabels[i]);
      BallSpeed_Start = kRows[i].start;
      BallSpeed_GlobalAdd_Delta = kRows[i].globalDelta;
      BallSpedd_Add_Delta = kRows[i].brickDelta;
      BallSpedd_Add_Delta_Obstacle = kRows[i].obstacleDelta;
      Chance_BuffsDebuffs_Delta = kRows[i].chance;
    }
  }
  engine().settings().setInt(shell::keys::ScoreTmp, 0);
}

void Breaker_GameController::RestartGame() {
  engine().time().timeScale = 1;
  Stop_GameState_BallOnPaddle_Coroutine();
  destroyChildren(screen(), BricksGr);
  destroyChildren(screen(), ObstaclesGr);
  ResetToDefaultSettings();
  if (auto* p = breaker_Paddle.get()) p->HidePaddleSprite();
  show(ArrowGr, false);
  shell::StartGameController::LoadGame_bool = false;
  CurrentLevel = 1;
  Breaker_Score = 0;
  Breaker_LivesCount = Breaker_LivesCount_Start;
  Update_Score_UI();
  UpdateHiScore_UI_OnStart();
  setText(Breaker_livesHud, std::to_string(Breaker_LivesCount));
  LevelCountForAdd = 2;
  startRoutine(GenerateBricks_Coroutine());
  GameState_BallOnPaddle_PaddleAppearAtStartPos(0.01f);
  Sign_New_Best_Score_Bool = true;
  show(Zaglushka_For_All_UI, false);
  show(Zaglushka_For_Menu_UI, false);
  NoLives_Menu_Timer_CountDownValue = NoLives_Menu_Timer_CountDownValue_Start;
}

void Breaker_GameController::ResetToDefaultSettings() {
  IsBallInGame_Bool = false;
  if (auto* a = breaker_Arrow.get()) a->ArrowDirectionAssigned_Bool = false;
  if (auto* p = breaker_Paddle.get()) {
    p->StopPaddleWidth_InPaddle();
    p->StopPaddleShoot_InPaddle();
  }
  stopRoutine(IsLightning_Coroutine);
  destroyChildren(screen(), BallsGr);
  destroyChildren(screen(), BulletsGr);
  destroyChildren(screen(), BuffsGr);
  if (Breaker_BricksCount == Breaker_BricksDestroyedCount) destroyChildren(screen(), ObstaclesGr);
  IsLightningBall_Bool = false;
  SetBricksTrigger(false);
  Breaker_ScoreAdd = 0;
  BallSpeed_GlobalAdd = 0;
}

void Breaker_GameController::CheckGameOver() {
  startRoutine(CheckGameOver_Coroutine());
}

eng::Routine Breaker_GameController::CheckGameOver_Coroutine() {
  co_await eng::nextFrame();
  if (!liveChildren(BallsGr).empty() || !BreakerInGame_Bool ||
      Breaker_BricksCount == Breaker_BricksDestroyedCount)
    co_return;
  if (auto* p = breaker_Paddle.get()) {
    p->HidePaddleSprite();
    p->InstatiatePaddleDestroyParticles();
  }
  ResetToDefaultSettings();
  Breaker_LivesCount -= 1;
  if (Breaker_LivesCount > 0) {
    GameState_BallOnPaddle_PaddleAppearAtStartPos(0.01f);
    co_return;
  }
  setText(Breaker_livesHud, std::to_string(Breaker_LivesCount));
  BreakerInGame_Bool = false;
  GameOver_No_More_Lives_Bool = true;
  startRoutine(GameOver_Coroutine());
  engine().log().info("GAME OVER");
}

eng::Routine Breaker_GameController::GameOver_Coroutine() {
  show(Zaglushka_For_All_UI, true);
  engine().settings().setInt(shell::keys::ScoreTmp, Breaker_Score);
  co_await eng::seconds(9.75);
  engine().loadScreen("GameOver");
}

void Breaker_GameController::ShowLevelNumberSign() {
  stopRoutine(IsLevelNumberSign_Coroutine);
  show(Sign_Level_Number, false);
  IsLevelNumberSign_Coroutine = startRoutine([](Breaker_GameController* self) -> eng::Routine {
    setText(self->LevelNumberHud, "LEVEL " + std::to_string(self->CurrentLevel));
    co_await eng::seconds(0.1);
    show(self->Sign_Level_Number, true);
    self->playSound(&sound::SoundController::Play_Breaker_Start_Level);
    co_await eng::seconds(2.5);
    show(self->Sign_Level_Number, false);
  }(this));
}

void Breaker_GameController::TimeScaleUp() {
  engine().time().timeScale = 1;
}

void Breaker_GameController::TimeScaleUp_Coroutine_Stop() {
  stopRoutine(IsTimeScaleUp_Coroutine);
}

void Breaker_GameController::ChangeResolution() {}

void Breaker_GameController::onApplicationPause(bool paused) {
  Global_Pause = paused;
}

void Breaker_GameController::onApplicationFocus(bool) {}

void Breaker_GameController::Options_Menu_Open() {
  TimeScaleUp_Coroutine_Stop();
  engine().time().timeScale = 0;
  show(Canvas_Options_Menu, true);
}

void Breaker_GameController::Options_Menu_Close() {
  TimeScaleUp();
  show(Canvas_Options_Menu, false);
}

void Breaker_GameController::Options_Menu_Home() {
  engine().time().timeScale = 1;
  engine().loadScreen("MainMenu");
}

void Breaker_GameController::Options_Menu_Retry() {
  show(Canvas_Options_Menu, false);
  RestartGame();
}

}  // namespace breaker
