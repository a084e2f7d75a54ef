// Levels and the brick field, the score and its scoring run, the brick
// counters and the new-best sign.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "breaker/brick_codes.h"
#include "breaker/hud_fit.h"
#include "breaker/save_data.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "sound/sound_controller.h"

namespace breaker {

namespace {

// Levels from this one on use the second, smaller lattice.
constexpr int32_t kLastLargeLevel = 80;
constexpr double kFieldDelay = 0.5;

}  // namespace

std::vector<LevelGrid> Breaker_GameController::LoadLevelsData() {
  const std::optional<std::string> text = eng::loadTextResource(kLevelsResource);
  if (!text) {
    engine().log().error(std::string("Breaker levels: cannot read ") + kLevelsResource);
    return {};
  }
  std::string error;
  std::optional<std::vector<LevelGrid>> levels = parseLevelsData(*text, maxRows, maxCols, error);
  if (levels && error.empty()) error = checkPlayableLevels(*levels);
  if (!levels || !error.empty()) {
    engine().log().error(std::string("Breaker levels: ") + kLevelsResource + ", " + error);
    return {};
  }
  return std::move(*levels);
}

eng::Routine Breaker_GameController::GenerateBricks_Coroutine() {
  co_await eng::seconds(kFieldDelay);
  Breaker_BricksCount = 0;
  Breaker_BricksDestroyedCount = 0;
  if (CurrentLevel < 0 || static_cast<size_t>(CurrentLevel) >= LevelsData.size()) {
    engine().log().error("Breaker levels: no level " + std::to_string(CurrentLevel));
    co_return;
  }
  const LevelGrid& grid = LevelsData[static_cast<size_t>(CurrentLevel)];
  LevelScaleSmall = CurrentLevel > kLastLargeLevel;
  const float pitch = LevelScaleSmall ? shiftAmount_02 : shiftAmount_01;
  const eng::Vec3 scale = LevelScaleSmall ? BrickScale_02 : BrickScale_01;
  float y = initialBrickSpawnPositionY;
  for (int32_t row = 0; row < maxRows; ++row) {
    float x = initialBrickSpawnPositionX;
    for (int32_t col = 0; col < maxCols; ++col) {
      const int32_t code = grid.at(row, col);
      const BrickCode b = brickCode(code);
      if (b.kind == CellKind::Brick) {
        if (eng::Object* brick = screen().instantiate(BrickPrefab, {x, y, 0}, 0, nullptr)) {
          brick->localScale = scale;
          auto* comp = brick->getComponent<Breaker_Brick>();
          const bool pictured = b.sprite >= 0 &&
                                b.sprite < static_cast<int32_t>(BrickSprite.size()) &&
                                b.color >= 0 && b.color < static_cast<int32_t>(BrickColors.size());
          if (comp && b.attributes && pictured)
            comp->AssignBrickAttributes(BricksGr.get(), BrickSprite[static_cast<size_t>(b.sprite)],
                                        BrickColors[static_cast<size_t>(b.color)], code);
        }
        ++Breaker_BricksCount;
      } else if (b.kind == CellKind::Obstacle) {
        if (eng::Object* o =
                screen().instantiate(BrickObstaclePrefab, {x, y, 0}, 0, ObstaclesGr.get()))
          o->localScale = scale;
      }
      x += pitch;
    }
    y -= pitch;
  }
  ShowLevelNumberSign();
  setText(Breaker_LevelHud, "LEVEL  " + std::to_string(CurrentLevel));
  Update_BricksTarget_UI();
}

void Breaker_GameController::Update_Score(int32_t brickNumber) {
  static constexpr int32_t Breaker_GameController::*kRunValue[] = {
      nullptr, &Breaker_GameController::Breaker_ScoreAdd_Type_01,
      &Breaker_GameController::Breaker_ScoreAdd_Type_02,
      &Breaker_GameController::Breaker_ScoreAdd_Type_03,
      &Breaker_GameController::Breaker_ScoreAdd_Type_04};
  // Both stop at kMaxScore, so no run of bricks can wrap them.
  if (const int32_t type = scoreType(brickNumber))
    Breaker_ScoreAdd =
        std::min<int64_t>(kMaxScore, int64_t{Breaker_ScoreAdd} + this->*kRunValue[type]);
  Breaker_Score =
      static_cast<int32_t>(std::min<int64_t>(kMaxScore, int64_t{Breaker_Score} + Breaker_ScoreAdd));
  Update_Score_UI();
  Breaker_BricksDestroyedCount += 1;
  Update_BricksTarget_UI();
  ShowNewHiScoreSign();
  if (Breaker_BricksDestroyedCount == Breaker_BricksCount)
    startRoutine(Load_Next_Level_Coroutine());
}

void Breaker_GameController::Update_Score_UI() {
  setText(ScoreHud, std::to_string(Breaker_Score));
  startRoutine(ScoreScale());
}

eng::Routine Breaker_GameController::ScoreScale() {
  return gamekit::scorePulse(ScoreHud);
}

void Breaker_GameController::UpdateHiScore_UI_OnStart() {
  setText(HiScoreHud, std::to_string(gamekit::storedBestScore(engine(), settings_HiScore_String)));
}

void Breaker_GameController::Update_BricksTarget_UI() {
  setText(Breaker_BricksTargetHud,
          std::to_string(Breaker_BricksDestroyedCount) + "/" + std::to_string(Breaker_BricksCount));
}

void Breaker_GameController::ShowNewHiScoreSign() {
  if (gamekit::newBestDue(Sign_New_Best_Score_Bool,
                          gamekit::storedBestScore(engine(), settings_HiScore_String),
                          Breaker_Score))
    startRoutine(gamekit::newBestSign(overlay.newBestSign, soundController));
}

// ---- shared helpers ----

void Breaker_GameController::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  gamekit::setText(obj, text);
  if (!obj) return;
  auto* label = obj->getComponent<eng::TextLabel>();
  auto* fit = obj->getComponent<Breaker_HudFit>();
  if (label && fit) label->fontSize = fit->fontFor(text.size());
}

void Breaker_GameController::dumpFields(nlohmann::json& out) const {
  out["CurrentLevel"] = CurrentLevel;
  out["LevelsCount"] = LevelsData.size();
  out["LevelScaleSmall"] = LevelScaleSmall;
  out["Breaker_Score"] = Breaker_Score;
  out["Breaker_ScoreAdd"] = Breaker_ScoreAdd;
  out["Breaker_BricksCount"] = Breaker_BricksCount;
  out["Breaker_BricksDestroyedCount"] = Breaker_BricksDestroyedCount;
  out["Breaker_LivesCount"] = Breaker_LivesCount;
  out["BreakerInGame_Bool"] = BreakerInGame_Bool;
  out["IsBallInGame_Bool"] = IsBallInGame_Bool;
  out["IsLightningBall_Bool"] = IsLightningBall_Bool;
  out["IsPaddleShoot_Bool"] = IsPaddleShoot_Bool;
  out["BallSpeed_Start"] = BallSpeed_Start;
  out["BallSpeed_GlobalAdd"] = BallSpeed_GlobalAdd;
  out["Chance_BuffsDebuffs_Delta"] = Chance_BuffsDebuffs_Delta;
  out["LevelCountForAdd"] = LevelCountForAdd;
  out["NoLives_Menu_IsOpen_Bool"] = NoLives_Menu_IsOpen_Bool;
  dumpFlowFields(out);
}

}  // namespace breaker
