#include "screens/game_over_controller.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "mode/custom_levels.h"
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

namespace {

// The best the last game beat when it ended, kept until the next game ends:
// its game-over screen shows it however often it opens (again after WATCH).
std::optional<GameOverController::CommittedBest> gCommitted;

}  // namespace

std::string GameOverController::bestScoreKeyFromFlags() {
  using mode::GameMode;
  using mode::Variant;
  // VorovUv, then Block (Match3 before Bomb), then Breaker.
  if (GameMode::Global_VorovUv_Game_Bool)
    return mode::variantInfo(Variant::VorovUvMatch3).bestScoreKey;
  if (GameMode::Global_Block_Game_Bool) {
    if (GameMode::Global_Match3_Bool) return mode::variantInfo(Variant::BlockMatch3).bestScoreKey;
    if (GameMode::Global_Block_Bomb_Game_Bool)
      return mode::variantInfo(Variant::BlockBomb).bestScoreKey;
    return mode::variantInfo(Variant::Block).bestScoreKey;
  }
  if (GameMode::Global_Breaker_Game_Bool) {
    // The player's own levels have a best of their own; a test of them none.
    if (const mode::CustomLevels* custom = mode::customLevels()) return custom->bestScoreKey();
    return mode::variantInfo(Variant::Breaker).bestScoreKey;
  }
  return {};
}

bool GameOverController::commitBestScore(eng::Engine& engine, const std::string& key,
                                         int32_t score) {
  // Every game's end replaces what the game before it beat.
  gCommitted.reset();
  if (key.empty()) return false;
  auto& settings = engine.settings();
  const int32_t best = settings.getInt(key);
  if (score <= best) return false;
  gCommitted = CommittedBest{key, score, best};
  settings.setInt(key, score);
  return true;
}

std::optional<GameOverController::CommittedBest> GameOverController::committedBest() {
  return gCommitted;
}

void GameOverController::restoreCommittedBest(std::optional<CommittedBest> committed) {
  gCommitted = std::move(committed);
}

void GameOverController::resetProcessState() {
  gCommitted.reset();
}

void GameOverController::Assign_Game_Atributes() {
  if (std::string key = bestScoreKeyFromFlags();
      !key.empty() || (mode::GameMode::Global_Breaker_Game_Bool && mode::customLevels()))
    bestScoreKey = std::move(key);
}

void GameOverController::UpdateGameOverScore() {
  auto& settings = engine().settings();
  const int32_t score = settings.getInt(mode::keys::ScoreTmp);
  if (score_GameOver_Text) score_GameOver_Text->text = std::to_string(score);
  if (bestScoreKey.empty()) {
    // A test game: its score is shown, nothing is stored.
    Score_Normal();
    if (hiScore_GameOver_Text) hiScore_GameOver_Text->text = std::to_string(score);
    return;
  }
  int32_t best = settings.getInt(bestScoreKey);
  // The best the game beat when it ended, stored then: this score is still new.
  if (gCommitted && gCommitted->key == bestScoreKey && gCommitted->score == score && best == score)
    best = gCommitted->beaten;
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
  // The list holds pointers to the Ref members: *s tests the reference, and (*s)-> reaches the
  // object.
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
