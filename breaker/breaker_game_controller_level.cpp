// The end of a level, the advertising pace between levels and the one
// hand-over routine, LoadStateForBreaker.
//
// First version: the next level follows at once; the full flow replaces it.
#include "breaker/breaker_game_controller.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

eng::Routine Breaker_GameController::Load_Next_Level_Coroutine() {
  if (Zaglushka_For_All_UI) Zaglushka_For_All_UI->setActive(true);
  co_await eng::nextFrame();
  if (!liveChildren(BricksGr).empty() || !BreakerInGame_Bool || Breaker_LivesCount < 1) {
    if (Zaglushka_For_All_UI) Zaglushka_For_All_UI->setActive(false);
    co_return;
  }
  ResetToDefaultSettings();
  if (CurrentLevel >= static_cast<int32_t>(LevelsData.size()) - 1) {
    BreakerInGame_Bool = false;
    GameOver_All_Levels_Done_Bool = true;
    startRoutine(GameOver_Coroutine());
    GameState_BallOnPaddle_PaddleMoveToStartPos(0.01f);
    engine().log().info("GAME OVER VICTORY");
    co_return;
  }
  co_await eng::seconds(0.2);
  CurrentLevel += 1;
  LoadNextLevel_Bool = true;
  co_await eng::seconds(1);
  startRoutine(LoadStateForBreaker_Coroutine());
}

void Breaker_GameController::LoadStateForBreaker() {
  startRoutine(LoadStateForBreaker_Coroutine());
}

eng::Routine Breaker_GameController::LoadStateForBreaker_Coroutine() {
  co_await eng::nextFrame();
  if (LoadNextLevel_Bool) {
    if (Canvas_Options_Menu) Canvas_Options_Menu->setActive(false);
    if (Zaglushka_For_All_UI) Zaglushka_For_All_UI->setActive(false);
    if (Zaglushka_For_Menu_UI) Zaglushka_For_Menu_UI->setActive(false);
    engine().time().timeScale = 1;
    startRoutine(GenerateBricks_Coroutine());
    GameState_BallOnPaddle_PaddleMoveToStartPos(0.01f);
  }
  LoadNextLevel_Bool = RestartGame_Bool = ExitToMainMenu_Bool = false;
  Interstitial_BeforeShow_Bool = Interstitial_InShow_Bool = Interstitial_IsOpen = false;
}

}  // namespace breaker
