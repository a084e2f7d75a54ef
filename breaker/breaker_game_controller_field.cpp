// Levels and the brick field, the score and its scoring run, the brick
// counters and the new-best sign.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_tags.h"
#include "breaker/brick_codes.h"
#include "breaker/hud_fit.h"
#include "breaker/level_source.h"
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

// Lattice pitch and brick scale of levels 1 to 80, and of the levels after them.
constexpr float kLargePitch = 0.9f;
constexpr float kSmallPitch = 0.75f;
// The scale equals the lattice pitch, so the two have to change together to keep the same spacing
// between bricks.
constexpr eng::Vec3 kLargeBrickScale{0.9f, 0.9f, 0.9f};
constexpr eng::Vec3 kSmallBrickScale{0.75f, 0.75f, 0.75f};
constexpr double kFieldDelay = 0.5;

}  // namespace

// Returns the grids for the caller to store and puts the small-lattice flags straight into the
// field. On an error LevelsSmall is left alone and the empty result is what levelsUnreadable()
// recognises.
std::vector<LevelGrid> Breaker_GameController::LoadLevelsData() {
  LevelSource source = loadLevelSource(field.maxRows, field.maxCols);
  if (!source.error.empty()) {
    engine().log().error("Breaker levels: " + source.error);
    return {};
  }
  field.LevelsSmall = std::move(source.small);
  return std::move(source.levels);
}

// Waits, resets both counters, then walks the grid from the top row down and left to right. On the
// large lattice, row 13 lies at 9.1 - 13 * 0.9 = -2.6; on the small one, row 2 lies at 9.1 - 2 *
// 0.75 = 7.6.
eng::Routine Breaker_GameController::GenerateBricks_Coroutine() {
  co_await eng::seconds(kFieldDelay);
  play.Breaker_BricksCount = 0;
  play.Breaker_BricksDestroyedCount = 0;
  // A level number outside the list ends the routine here, with both counters at zero and without
  // the level sign or new HUD texts.
  if (play.CurrentLevel < 0 || static_cast<size_t>(play.CurrentLevel) >= field.LevelsData.size()) {
    engine().log().error("Breaker levels: no level " + std::to_string(play.CurrentLevel));
    co_return;
  }
  const LevelGrid& grid = field.LevelsData[static_cast<size_t>(play.CurrentLevel)];
  // A level beyond the end of the flag list counts as large.
  play.LevelScaleSmall = static_cast<size_t>(play.CurrentLevel) < field.LevelsSmall.size() &&
                         field.LevelsSmall[static_cast<size_t>(play.CurrentLevel)] != 0;
  const float pitch = play.LevelScaleSmall ? kSmallPitch : kLargePitch;
  const eng::Vec3 scale = play.LevelScaleSmall ? kSmallBrickScale : kLargeBrickScale;
  float y = field.initialBrickSpawnPositionY;
  for (int32_t row = 0; row < field.maxRows; ++row) {
    float x = field.initialBrickSpawnPositionX;
    for (int32_t col = 0; col < field.maxCols; ++col) {
      const int32_t code = grid.at(row, col);
      const BrickCode b = brickCode(code);
      if (b.kind == CellKind::Brick) {
        // Created without a parent, because AssignBrickAttributes moves the brick into BricksGr.
        // SetBricksTrigger finds bricks through that group.
        if (eng::Object* brick = screen().instantiate(field.BrickPrefab, {x, y, 0}, 0, nullptr)) {
          brick->localScale = scale;
          auto* comp = brick->getComponent<Breaker_Brick>();
          // Both table indices are checked before use. A brick that fails the check keeps its
          // template's picture and hit points.
          const bool pictured =
              b.sprite >= 0 && b.sprite < static_cast<int32_t>(field.BrickSprite.size()) &&
              b.color >= 0 && b.color < static_cast<int32_t>(field.BrickColors.size());
          if (comp && b.attributes && pictured)
            comp->AssignBrickAttributes(scene.BricksGr.get(),
                                        field.BrickSprite[static_cast<size_t>(b.sprite)],
                                        field.BrickColors[static_cast<size_t>(b.color)], code);
        }
        // Only bricks are counted. Obstacles cannot be broken, so counting them would keep the
        // level from ever ending.
        ++play.Breaker_BricksCount;
      } else if (b.kind == CellKind::Obstacle) {
        if (eng::Object* o = screen().instantiate(field.BrickObstaclePrefab, {x, y, 0}, 0,
                                                  scene.ObstaclesGr.get()))
          o->localScale = scale;
      }
      // Advances for empty cells too, which keeps the columns aligned.
      x += pitch;
    }
    y -= pitch;
  }
  ShowLevelNumberSign();
  setText(scene.Breaker_LevelHud, "LEVEL  " + std::to_string(play.CurrentLevel));
  // Comes after the loop, when the brick total is final.
  Update_BricksTarget_UI();
}

// Each brick first raises the value of the run, and then the whole run value is added to the
// score. Starting from zero with the default values, two bricks of type 1 and one of type 2 make
// the run 5, 10, 20 and the score 5, 15, 35. A brick of type 0 leaves the run as it is but still
// scores its current value.
void Breaker_GameController::Update_Score(int32_t brickNumber) {
  // Indexed by score type. Entry 0 is a null member pointer that must not be applied; the test on
  // type below keeps it out, and types have to stay within 1 to 4.
  static constexpr int32_t Tuning::*kRunValue[] = {
      nullptr, &Tuning::Breaker_ScoreAdd_Type_01, &Tuning::Breaker_ScoreAdd_Type_02,
      &Tuning::Breaker_ScoreAdd_Type_03, &Tuning::Breaker_ScoreAdd_Type_04};
  // Both stop at kMaxScore, so no run of bricks can wrap them.
  if (const int32_t type = scoreType(brickNumber))
    play.Breaker_ScoreAdd =
        std::min<int64_t>(kMaxScore, int64_t{play.Breaker_ScoreAdd} + tuning.*kRunValue[type]);
  // The sum is formed in 64 bits and capped before it is narrowed, so the cast cannot lose
  // anything.
  play.Breaker_Score = static_cast<int32_t>(
      std::min<int64_t>(kMaxScore, int64_t{play.Breaker_Score} + play.Breaker_ScoreAdd));
  Update_Score_UI();
  play.Breaker_BricksDestroyedCount += 1;
  Update_BricksTarget_UI();
  // Has to follow the score change, since it compares the new score with the stored best.
  ShowNewHiScoreSign();
  // Equality holds for just one break, because each brick reports here once, so the level change
  // starts once. GenerateBricks_Coroutine resets both counters for the next field.
  if (play.Breaker_BricksDestroyedCount == play.Breaker_BricksCount)
    startRoutine(Load_Next_Level_Coroutine());
}

void Breaker_GameController::Update_Score_UI() {
  setText(scene.ScoreHud, std::to_string(play.Breaker_Score));
  // The pulse runs as its own routine, so scoring does not wait for it.
  startRoutine(ScoreScale());
}

eng::Routine Breaker_GameController::ScoreScale() {
  return gamekit::scorePulse(scene.ScoreHud);
}

void Breaker_GameController::UpdateHiScore_UI_OnStart() {
  setText(scene.HiScoreHud,
          std::to_string(gamekit::storedBestScore(engine(), settings_HiScore_String)));
}

void Breaker_GameController::Update_BricksTarget_UI() {
  setText(scene.Breaker_BricksTargetHud, std::to_string(play.Breaker_BricksDestroyedCount) + "/" +
                                             std::to_string(play.Breaker_BricksCount));
}

// The best score is read from storage on every call, under the key of the current difficulty. The
// sign plays as a routine beside the game.
void Breaker_GameController::ShowNewHiScoreSign() {
  if (gamekit::newBestDue(flow.Sign_New_Best_Score_Bool,
                          gamekit::storedBestScore(engine(), settings_HiScore_String),
                          play.Breaker_Score))
    startRoutine(gamekit::newBestSign(overlay.newBestSign, soundController));
}

// ---- shared helpers ----

void Breaker_GameController::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  gamekit::setText(obj, text);
  if (!obj) return;
  auto* label = obj->getComponent<eng::TextLabel>();
  auto* fit = obj->getComponent<Breaker_HudFit>();
  // The font depends only on the number of characters, so "12/40" is fitted as 5. A label without
  // a Breaker_HudFit keeps its font size.
  if (label && fit) label->fontSize = fit->fontFor(text.size());
}

void Breaker_GameController::dumpFields(nlohmann::json& out) const {
  out["CurrentLevel"] = play.CurrentLevel;
  // Index 0 is included, so a loaded list reports one more than its highest level number.
  out["LevelsCount"] = field.LevelsData.size();
  out["LevelScaleSmall"] = play.LevelScaleSmall;
  out["Breaker_Score"] = play.Breaker_Score;
  out["Breaker_ScoreAdd"] = play.Breaker_ScoreAdd;
  out["Breaker_BricksCount"] = play.Breaker_BricksCount;
  out["Breaker_BricksDestroyedCount"] = play.Breaker_BricksDestroyedCount;
  out["Breaker_LivesCount"] = play.Breaker_LivesCount;
  out["BreakerInGame_Bool"] = flow.BreakerInGame_Bool;
  out["IsBallInGame_Bool"] = flow.IsBallInGame_Bool;
  out["IsLightningBall_Bool"] = flow.IsLightningBall_Bool;
  out["IsPaddleShoot_Bool"] = flow.IsPaddleShoot_Bool;
  out["BallSpeed_Start"] = tuning.BallSpeed_Start;
  out["BallSpeed_GlobalAdd"] = play.BallSpeed_GlobalAdd;
  out["Chance_BuffsDebuffs_Delta"] = tuning.Chance_BuffsDebuffs_Delta;
  out["LevelCountForAdd"] = play.LevelCountForAdd;
  out["NoLives_Menu_IsOpen_Bool"] = flow.NoLives_Menu_IsOpen_Bool;
  // Adds the flow's own fields to the same object.
  dumpFlowFields(out);
}

}  // namespace breaker
