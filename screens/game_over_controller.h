#pragma once
// The "GameOver" screen's controller: shows the final score and the variant's
// best score, commits a strictly greater score as the new best and celebrates
// it with the gold cup, three fireworks and the firework sound.
//
// A new best is stored the moment the game ends (commitBestScore), so closing
// the app before this screen opens loses nothing; the screen then reads the
// score and the best it beat as if it were the first to see them, and does so
// each time it opens until the next game ends (it comes back as it was after
// the game was watched again).

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "sound/sound_controller.h"

namespace screens {

class GameOverController : public eng::Component {
 public:
  eng::Ref<sound::SoundController> soundController;
  eng::Ref<eng::TextLabel> score_GameOver_Text;
  eng::Ref<eng::TextLabel> hiScore_GameOver_Text;
  eng::Ref<eng::TextLabel> mode_GameOver_Text;  // names the game and difficulty that ended
  eng::Ref<eng::Object> kubok;                  // the ordinary cup
  eng::Ref<eng::Object> kubok_new_best;         // the new-best cup
  eng::Ref<eng::Object> salut_01, salut_02, salut_03;
  std::string bestScoreKey;  // of the variant just played

  // When the screen's objects are created: finds the sound controller, repairs
  // the game flags, chooses the best-score key and names the game that ended.
  void awake() override;
  // First frame: UpdateGameOverScore.
  void start() override;
  void dumpFields(nlohmann::json& out) const override;

  // The best-score key of the variant the process-wide flags name (VorovUv,
  // then Block with Match3 before Bomb, then Breaker); empty with none set.
  static std::string bestScoreKeyFromFlags();
  // At the end of a game: a score strictly greater than the best stored under
  // key becomes the new best at once; the game-over screen that follows still
  // celebrates it against the best it beat. True when it was a new best.
  static bool commitBestScore(eng::Engine& engine, const std::string& key, int32_t score);
  // The best the last game beat, as kept for its game-over screen; a replay
  // watched in between puts it back as it was.
  struct CommittedBest {
    std::string key;
    int32_t score = 0;
    int32_t beaten = 0;
  };
  static std::optional<CommittedBest> committedBest();
  static void restoreCommittedBest(std::optional<CommittedBest> committed);
  // Forgets a committed best not yet shown (tests, a fresh process).
  static void resetProcessState();

 private:
  void Check_Error_Global_Game_Mode();
  void Assign_Game_Atributes();
  void UpdateGameOverScore();
  void Score_Best_New();
  void Score_Normal();
};

}  // namespace screens
