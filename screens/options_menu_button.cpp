/*
 * Gives the options menu's buttons a route to the game they act on. awake sorts the screen's hosts
 * into one slot per game, and currentHost later picks a slot by the game flags at the moment of
 * the call.
 */
#include "screens/options_menu_button.h"

#include "engine/screen.h"
#include "mode/game_mode.h"

namespace screens {

namespace {
// Component and OptionsMenuHost are unrelated bases of a controller, so the way from one to the
// other needs a dynamic_cast, which gives nullptr for an empty slot.
OptionsMenuHost* asHost(const eng::Ref<eng::Component>& c) {
  return dynamic_cast<OptionsMenuHost*>(c.get());
}
}  // namespace

void OptionsMenuButton::awake() {
  adController = screen().findComponent<ads::AdController>();
  for (auto* host : screen().findComponents<OptionsMenuHost>()) {
    auto* component = dynamic_cast<eng::Component*>(host);
    if (!component) continue;
    switch (host->optionsMenuGame()) {
      case OptionsMenuHost::Game::VorovUv:
        // The first host found for a game keeps the slot.
        if (!vorovUvInGame) vorovUvInGame = component;
        break;
      case OptionsMenuHost::Game::Block:
        if (!blockInGame) blockInGame = component;
        break;
      case OptionsMenuHost::Game::Breaker:
        if (!breaker_GameController) breaker_GameController = component;
        break;
    }
  }
}

OptionsMenuHost* OptionsMenuButton::currentHost() const {
  using mode::GameMode;
  if (GameMode::Global_Block_Game_Bool) return asHost(blockInGame);
  if (GameMode::Global_Breaker_Game_Bool) return asHost(breaker_GameController);
  if (GameMode::Global_VorovUv_Game_Bool) return asHost(vorovUvInGame);
  return nullptr;
}

}  // namespace screens
