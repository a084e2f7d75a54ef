#include "screens/game_over_controller.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "screens/restart_rules.h"

namespace screens {

void GameOverController::awake() {
  soundController = screen().findComponent<sound::SoundController>();
  Check_Error_Global_Game_Mode();
  Assign_Game_Atributes();
  if (mode_GameOver_Text) mode_GameOver_Text->text = mode::currentTitle();
}

void GameOverController::start() {
  UpdateGameOverScore();
}

void GameOverController::Check_Error_Global_Game_Mode() {
  repairGameFlags();
}

void GameOverController::Assign_Game_Atributes() {
  using mode::GameMode;
  using mode::Variant;
  // VorovUv, then Block (Match3 before Bomb), then Breaker.
  if (GameMode::Global_VorovUv_Game_Bool) {
    bestScoreKey = mode::variantInfo(Variant::VorovUvMatch3).bestScoreKey;
  } else if (GameMode::Global_Block_Game_Bool) {
    if (GameMode::Global_Match3_Bool)
      bestScoreKey = mode::variantInfo(Variant::BlockMatch3).bestScoreKey;
    else if (GameMode::Global_Block_Bomb_Game_Bool)
      bestScoreKey = mode::variantInfo(Variant::BlockBomb).bestScoreKey;
    else
      bestScoreKey = mode::variantInfo(Variant::Block).bestScoreKey;
  } else if (GameMode::Global_Breaker_Game_Bool) {
    bestScoreKey = mode::variantInfo(Variant::Breaker).bestScoreKey;
  }
}

void GameOverController::UpdateGameOverScore() {
  auto& settings = engine().settings();
  const int32_t score = settings.getInt(mode::keys::ScoreTmp);
  if (score_GameOver_Text) score_GameOver_Text->text = std::to_string(score);
  const int32_t best = settings.getInt(bestScoreKey);
  if (score > best) {
    settings.setInt(bestScoreKey, score);
    Score_Best_New();
  } else {
    Score_Normal();  // an equal score is not a new best
  }
  if (hiScore_GameOver_Text)
    hiScore_GameOver_Text->text = std::to_string(settings.getInt(bestScoreKey));
}

void GameOverController::Score_Best_New() {
  if (kubok) kubok->setActive(false);
  if (kubok_new_best) kubok_new_best->setActive(true);
  for (auto* s : {&salut_01, &salut_02, &salut_03})
    if (*s) (*s)->setActive(true);
  if (sound::SoundController::isSound && soundController) soundController->Play_Salut();
}

void GameOverController::Score_Normal() {
  if (kubok) kubok->setActive(true);
  if (kubok_new_best) kubok_new_best->setActive(false);
  for (auto* s : {&salut_01, &salut_02, &salut_03})
    if (*s) (*s)->setActive(false);
}

void GameOverController::dumpFields(nlohmann::json& out) const {
  out["bestScoreKey"] = bestScoreKey;
}

}  // namespace screens
