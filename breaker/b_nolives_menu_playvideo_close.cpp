/*
 * Routes a click on the no-lives menu to the rewarded video or to closing the menu, through the
 * two controllers awake() looked up.
 */
#include "breaker/b_nolives_menu_playvideo_close.h"

#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_game_controller.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

void B_NoLives_Menu_PlayVideo_Close::awake() {
  breaker_GameController = screen().requireComponent<Breaker_GameController>();
  adRewardVideoController = screen().requireComponent<ads::AdRewardVideoController>();
}

void B_NoLives_Menu_PlayVideo_Close::onButtonClick() {
  // The name is read at each click, and an object with neither name ignores it.
  const std::string& name = object().name;
  if (name == kPlayVideoButtonName) {
    adRewardVideoController->ShowRewardBasedAd();
  } else if (name == kNoLivesCloseButtonName) {
    breaker_GameController->Close_NoLives_Menu();
  }
}

}  // namespace breaker
