#pragma once
// What the options menu's push buttons share: the screen's game controllers,
// found once when the screen's objects are created, and the choice of the one
// to act on.

#include "ads/ad_controller.h"
#include "engine/component.h"
#include "engine/push_button.h"
#include "engine/ref.h"
#include "screens/options_menu_host.h"

namespace screens {

class OptionsMenuButton : public eng::PushButton {
 public:
  // The screen's advertising controller: the banner and interstitial steps of
  // the Block and Breaker branches go through it.
  eng::Ref<ads::AdController> adController;
  // The screen's controllers by game; on a game screen two stay empty.
  eng::Ref<eng::Component> vorovUvInGame;
  eng::Ref<eng::Component> blockInGame;
  eng::Ref<eng::Component> breaker_GameController;

  void awake() override;
  // The controller of the first game flag set, tested Block, Breaker, VorovUv;
  // nullptr when no flag is set or that game has no controller here.
  OptionsMenuHost* currentHost() const;
};

}  // namespace screens
