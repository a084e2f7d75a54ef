#pragma once
// The share button: hands a boast text with the variant's best score to the
// system's share facility (on the desktop: clipboard and a notice). The text is
// assembled at the end of the frame of the click; a share asked for while one
// is being prepared is ignored.

#include <string>

#include "engine/push_button.h"
#include "engine/routine.h"

namespace screens {

class B_GO_Share : public eng::PushButton {
 public:
  B_GO_Share();

  std::string shareSubject = "I challenge you to beat my high score in Morvane";
  std::string shareMessage_VorovUv_Match3 =
      "I challenge you to beat my high score in Morvane. My HiScore in VorovUv Match is ";
  std::string shareMessage_Block =
      "I challenge you to beat my high score in Morvane. My HiScore in Block is ";
  std::string shareMessage_Block_Bomb =
      "I challenge you to beat my high score in Morvane. My HiScore in Block Bomb is ";
  std::string shareMessage_Block_Match3 =
      "I challenge you to beat my high score in Morvane. My HiScore in Block Match is ";
  std::string shareMessage_Breaker =
      "I challenge you to beat my high score in Morvane. My HiScore in Vezuz Overirad is ";
  // Ends in the store web link (app configuration "link.storeWeb", else
  // "link.store"); a page that comes with the app is put at its address when
  // the text is made (on the web: the game's own page).
  std::string shareMessage_Common;
  std::string shareMessageAll;  // rebuilt on every share

  // True from a click until the share has been handed over (the end of that
  // frame), so a second click meanwhile shares nothing. The button's own: a
  // share cut short with its screen cannot hold back the next screen's.
  bool isProcessing = false;

  void Share_Image_and_Text();
  eng::Routine Delayed_Share();
  // Picks the variant's message and best score from the flags; with no game
  // flag set it leaves shareMessageAll as it is.
  void ChangeMessage();

  void dumpFields(nlohmann::json& out) const override;

 protected:
  void onButtonClick() override;
};

}  // namespace screens
