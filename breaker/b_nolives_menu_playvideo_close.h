#pragma once
// The two buttons of the no-lives menu, told apart by their object names:
// "b_play_video_gr" asks for the rewarded video (nothing happens when none is
// loaded), "b_no_lives_menu_close_gr" gives up.

#include "engine/push_button.h"
#include "engine/ref.h"

namespace ads {
class AdRewardVideoController;
}

namespace breaker {

class Breaker_GameController;

inline constexpr const char* kPlayVideoButtonName = "b_play_video_gr";
inline constexpr const char* kNoLivesCloseButtonName = "b_no_lives_menu_close_gr";

class B_NoLives_Menu_PlayVideo_Close : public eng::PushButton {
 public:
  eng::Ref<Breaker_GameController> breaker_GameController;
  eng::Ref<ads::AdRewardVideoController> adRewardVideoController;

  // When created: finds the screen's game controller and rewarded-video controller.
  void awake() override;
  std::string typeName() const override { return "B_NoLives_Menu_PlayVideo_Close"; }

 protected:
  void onButtonClick() override;
};

}  // namespace breaker
