#pragma once
// The "GameOver" screen's controller: shows the final score and the variant's
// best score, commits a strictly greater score as the new best (the only place
// best scores are written) and celebrates it with the gold cup, three fireworks
// and the firework sound.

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
  eng::Ref<eng::Object> kubok;           // the ordinary cup
  eng::Ref<eng::Object> kubok_new_best;  // the new-best cup
  eng::Ref<eng::Object> salut_01, salut_02, salut_03;
  std::string bestScoreKey;  // of the variant just played

  // When the screen's objects are created: finds the sound controller, repairs
  // the game flags, chooses the best-score key and names the game that ended.
  void awake() override;
  // First frame: UpdateGameOverScore.
  void start() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void Check_Error_Global_Game_Mode();
  void Assign_Game_Atributes();
  void UpdateGameOverScore();
  void Score_Best_New();
  void Score_Normal();
};

}  // namespace screens
