/*
 * Carries out the menu steps that games can share: freezing and unfreezing time, showing and
 * hiding the canvas, going home and restarting. The canvas is also the way to the engine, so
 * without one most steps do nothing.
 */
#include "screens/options_menu_host.h"

#include "engine/engine.h"
#include "engine/screen.h"

namespace screens {

void OptionsMenuHost::closeOptionsMenuForGameOver() {
  auto* canvas = optionsMenuCanvas();
  if (!canvas) return;
  canvas->screen().engine().time().timeScale = 1;
  canvas->setActive(false);
}

void PausingOptionsMenuHost::closeOptionsMenuForGameOver() {
  // The pause flag is cleared even when there is no canvas and the base call returns early.
  OptionsMenuHost::closeOptionsMenuForGameOver();
  setMenuPaused(false);
}

// The menu canvas belongs to the game's screen, so it leads to the engine too.
void PausingOptionsMenuHost::Options_Menu_Open() {
  auto* canvas = optionsMenuCanvas();
  if (!canvas) return;
  canvas->screen().engine().time().timeScale = 0;
  setMenuPaused(true);
  canvas->setActive(true);
}

void PausingOptionsMenuHost::Options_Menu_Close() {
  auto* canvas = optionsMenuCanvas();
  if (!canvas) return;
  canvas->screen().engine().time().timeScale = 1;
  setMenuPaused(false);
  canvas->setActive(false);
}

void PausingOptionsMenuHost::Options_Menu_Home() {
  auto* canvas = optionsMenuCanvas();
  if (!canvas) return;
  auto& engine = canvas->screen().engine();
  engine.time().timeScale = 1;
  engine.loadScreen("MainMenu");
}

void PausingOptionsMenuHost::Options_Menu_Retry() {
  // Time scale is left alone here; restartFromMenu has to set it running again.
  if (auto* canvas = optionsMenuCanvas()) canvas->setActive(false);
  restartFromMenu();
}

}  // namespace screens
