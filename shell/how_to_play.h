#pragma once
// HOW TO PLAY: a few illustrated pages (one per game, and Breaker's power-ups)
// in a panel over whatever screen opens it, the start screen or a game's
// options menu. The panel lives on the screen's UI layer in canvas units, so
// the whole page is in view on every display shape.
//
// Its buttons are ordinary push buttons, so the pointer, the keys and a pad
// reach them the same way; the back key (Escape, a pad's B) closes the panel
// and nothing under it sees that press.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/push_button.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace shell {

inline constexpr const char* kHowToPlayName = "how_to_play";
inline constexpr const char* kHelpOpenName = "b_help_gr";  // the entry buttons
inline constexpr const char* kHelpCloseName = "b_help_close_gr";
inline constexpr const char* kHelpPrevName = "b_help_prev_gr";
inline constexpr const char* kHelpNextName = "b_help_next_gr";

// The pages, in the order the panel turns through them.
enum class HelpPage { VorovUv, Block, Breaker, PowerUps, Count };

class HowToPlay : public eng::Component {
 public:
  eng::Ref<eng::Object> panel;  // the overlay root: open while active
  eng::Ref<eng::TextLabel> pageNumber;
  eng::Ref<eng::Object> pages[static_cast<int>(HelpPage::Count)];

  // Opens on page p (an open panel just turns to it).
  void open(HelpPage p);
  void close();
  bool isOpen() const;
  // Turns by step pages, round the ends.
  void turn(int step);
  HelpPage page() const { return page_; }

  // The page for the game the process-wide flags name (the first page when none).
  static HelpPage pageForCurrentGame();

  // Every frame while open: the back key closes the panel.
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void showPage();
  void buildContent();
  HelpPage page_ = HelpPage::VorovUv;
  bool built_ = false;
};

// Every button of the panel, and the entry buttons that open it, by object name.
class B_HowToPlay : public eng::PushButton {
 public:
  eng::Ref<HowToPlay> howToPlay;

  // Screen built: finds the screen's panel.
  void awake() override;

 protected:
  void onButtonClick() override;
};

// Builds the panel, hidden, as the last child of parent (an object on the UI
// layer), so it draws and takes touches over everything else there. Its pages
// are made when it first opens: a game screen carries only the empty panel.
HowToPlay* buildHowToPlay(eng::Screen& s, eng::Object* parent);

}  // namespace shell
