#pragma once
// What a game controller offers the in-game options menu. The menu's buttons
// live here and never see a game's own headers: each game controller derives
// from OptionsMenuHost (next to eng::Component), and the buttons find it on
// their screen when the screen's objects are created.
//
// A game's branch of each button is its implementation of the four
// Options_Menu_* calls; a button calls them after it has gone idle and found its
// game's flag to be the first one set, in the order Block, Breaker, VorovUv. The
// home-button blocking is the menu's own and happens after Options_Menu_Open for
// every game.
//
// For VorovUv (VorovUvInGame), derive from PausingOptionsMenuHost below and
// implement:
//   Game optionsMenuGame() const          -> Game::VorovUv
//   eng::Object* optionsMenuCanvas() const -> Canvas_Options_Menu (the `menu` object
//                                            buildOptionsMenu returns)
//   bool optionsMenuKeysEnabled() const   -> VorovUvInGame_bool (no Escape after game over)
//   void setMenuPaused(bool on)           -> isPaused = on
//   void restartFromMenu()                -> RestartGame()
// Pausing by itself around app pauses and focus changes stays VorovUv's own:
// time scale 0, isPaused true, Canvas_Options_Menu shown, no home test.

#include "engine/focus.h"
#include "engine/object.h"

namespace screens {

class OptionsMenuHost {
 public:
  enum class Game { Block, Breaker, VorovUv };
  virtual ~OptionsMenuHost() = default;

  // The game flag this controller answers to.
  virtual Game optionsMenuGame() const = 0;
  // The controller's Canvas_Options_Menu: the menu is open while it is active.
  virtual eng::Object* optionsMenuCanvas() const = 0;
  // False while Escape and the back key must leave the menu alone (after the
  // game has ended, during a hand-over to another screen).
  virtual bool optionsMenuKeysEnabled() const { return true; }
  // Whether an interruption may freeze the game under its options menu now: a
  // system pause, a loss of focus and the back key (Escape, the pad's Start or
  // B) all ask this one rule before they open the menu. A game with phases
  // that must keep running (a countdown, a wait before an advert) says no
  // while they run. By default, while the keys reach the menu.
  virtual bool interruptionMayOpenMenu() const { return optionsMenuKeysEnabled(); }

  // The game's branch of the options button, close, home and retry.
  virtual void Options_Menu_Open() = 0;
  virtual void Options_Menu_Close() = 0;
  virtual void Options_Menu_Home() = 0;
  virtual void Options_Menu_Retry() = 0;

  // The end of a game closes an open menu: hidden and the game unfrozen (time
  // scale 1), without the close button's own steps such as a banner.
  virtual void closeOptionsMenuForGameOver();

  bool optionsMenuOpen() const {
    auto* c = optionsMenuCanvas();
    return c && c->activeSelf();
  }
  // While the game runs with its menu closed, the arrows and Return (and the
  // pad's D-pad, stick and A) play it; otherwise they move the focus between
  // buttons. A game controller returns this from claimedNavigation().
  unsigned gameControlsClaim() const {
    return optionsMenuKeysEnabled() && !optionsMenuOpen() ? eng::kClaimAll : eng::kClaimNone;
  }
};

// The branch of a game that freezes while its menu is open (VorovUv): time scale
// 0 and the game's pause flag while open; home unfreezes and opens "MainMenu";
// retry hides the menu and restarts (the restart unfreezes).
class PausingOptionsMenuHost : public OptionsMenuHost {
 public:
  void Options_Menu_Open() override;
  void Options_Menu_Close() override;
  void Options_Menu_Home() override;
  void Options_Menu_Retry() override;
  void closeOptionsMenuForGameOver() override;

 protected:
  virtual void setMenuPaused(bool on) = 0;
  virtual void restartFromMenu() = 0;
};

}  // namespace screens
