#include "screens/b_opt_menu_open_close.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "screens/options_menu.h"

namespace screens {

void B_Opt_Menu_Open_Close::onButtonClick() {
  const std::string& name = object().name;
  if (name == kOptionsButtonName)
    Open_Options_Menu();
  else if (name == kCloseButtonName)
    Close_Options_Menu();
}

void B_Opt_Menu_Open_Close::update() {
  if (object().name != kOptionsButtonName) return;
  if (!input().keyDown(eng::Key::Escape) && !input().keyDown(eng::Key::Back)) return;
  if (howToPlay && howToPlay->activeInHierarchy()) return;
  auto* host = currentHost();
  if (host && !host->optionsMenuKeysEnabled()) return;
  if (host && host->optionsMenuOpen())
    Close_Options_Menu();
  else if (!host || host->interruptionMayOpenMenu())
    Open_Options_Menu();
}

void B_Opt_Menu_Open_Close::Open_Options_Menu() {
  // The menu opens on itself, never on a page left open when it last closed.
  if (howToPlay) howToPlay->setActive(false);
  if (auto* host = currentHost()) host->Options_Menu_Open();
  // Made for every game, and also with no game flag set; only on this opening.
  const bool usable = screen().clock() >= kHomeBlockedSeconds;
  if (b_home_normal) b_home_normal->setActive(usable);
  if (b_home_blocked) b_home_blocked->setActive(!usable);
}

void B_Opt_Menu_Open_Close::Close_Options_Menu() {
  if (auto* host = currentHost()) host->Options_Menu_Close();
}

void B_Opt_Menu_Open_Close::dumpFields(nlohmann::json& out) const {
  PushButton::dumpFields(out);
  out["homeBlocked"] = b_home_blocked && b_home_blocked->activeSelf();
}

}  // namespace screens
