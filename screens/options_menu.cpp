/*
 * Builds the pause menu as a tree of objects and returns pointers to its main parts. The options
 * button hangs from the UI root, so it is not hidden with the menu; the other parts hang from the
 * menu object and appear or vanish with it. Behaviours are attached as each button is made, but
 * the open and close buttons get their references last, once both home objects and the help page
 * exist.
 */
#include "screens/options_menu.h"

#include "engine/collider.h"
#include "engine/render.h"
#include "engine/ui_kit.h"
#include "screens/b_opt_menu_home_retry.h"
#include "screens/b_opt_menu_open_close.h"
#include "screens/b_opt_menu_sound.h"
#include "shell/how_to_play.h"

namespace screens {

namespace ui = eng::ui;

namespace {
// Canvas units (1080 x 1920, origin at the centre, y up).
constexpr eng::Vec3 kOptionsButtonPos{420, 830, 0};
constexpr eng::Vec2 kOptionsButtonSize{150, 150};
constexpr eng::Vec2 kBlockerSize{6000, 6000};  // beyond any display's canvas extent
constexpr eng::Color kBlockerTint = eng::Color::rgb(8, 10, 28, 178);
constexpr eng::Vec3 kPanelPos{0, -45, 0};
// Centred at y -45, the panel reaches from 550 down to -640, so the sign and the close button at y
// 545 straddle its top edge.
constexpr eng::Vec2 kPanelSize{860, 1190};
constexpr eng::Vec3 kSignPos{0, 545, 0};
constexpr eng::Vec2 kSignSize{640, 190};
constexpr float kTitleSize = 92;
constexpr eng::Vec3 kCloseButtonPos{385, 545, 0};
constexpr eng::Vec2 kCloseButtonSize{150, 150};
constexpr eng::Vec2 kMenuButtonSize{660, 176};
// The four rows are 230 apart and 176 tall, which leaves 54 between neighbours. A fifth row at y
// -630 would overrun the panel's lower edge at -640.
constexpr eng::Vec3 kHomeButtonPos{0, 290, 0};
constexpr eng::Vec3 kRetryButtonPos{0, 60, 0};
constexpr eng::Vec3 kSoundButtonPos{0, -170, 0};
constexpr eng::Vec3 kHelpButtonPos{0, -400, 0};
constexpr eng::Color kBlockedTint{1, 1, 1, 0.55f};
}  // namespace

OptionsMenuObjects buildOptionsMenu(eng::Screen& screen, eng::Object* uiRoot) {
  OptionsMenuObjects m;

  m.optionsButton = ui::buttonObject(screen, uiRoot, kOptionsButtonName, kOptionsButtonPos,
                                     kOptionsButtonSize, {"round_blue", "icon_options", ""});
  ui::addPushButton<B_Opt_Menu_Open_Close>(m.optionsButton);

  m.menu = screen.createObject(kOptionsMenuName, uiRoot);
  // Made before the panel and the buttons: later objects draw and take touches on top, so created
  // last it would cover them.
  auto* blocker =
      ui::picture(screen, m.menu, "menu_blocker", "white", {}, kBlockerSize, kBlockerTint);
  blocker->addComponent<eng::BoxCollider>(kBlockerSize);  // takes every touch meant for the game
  ui::picture(screen, m.menu, "menu_panel", "panel", kPanelPos, kPanelSize);
  ui::picture(screen, m.menu, "menu_sign", "sign", kSignPos, kSignSize);
  ui::label(screen, m.menu, "menu_title", "PAUSED", kSignPos, kTitleSize, ui::kInk);

  m.closeButton = ui::buttonObject(screen, m.menu, kCloseButtonName, kCloseButtonPos,
                                   kCloseButtonSize, {"round_red", "icon_close", ""});
  ui::addPushButton<B_Opt_Menu_Open_Close>(m.closeButton);

  m.homeButton = ui::buttonObject(screen, m.menu, kHomeButtonName, kHomeButtonPos, kMenuButtonSize,
                                  {"button_blue", "icon_home", "HOME"});
  ui::addPushButton<B_Opt_Menu_Home_Retry>(m.homeButton);
  // The inert stand-in: no collider, so a blocked home takes no touch.
  m.homeBlocked = ui::face(screen, m.menu, kHomeBlockedName, {"button_grey", "icon_home", "HOME"},
                           kMenuButtonSize, false);
  m.homeBlocked->localPosition = kHomeButtonPos;
  // Faded as a whole, so it reads as out of use.
  for (auto* part : m.homeBlocked->children()) {
    // The pictures take the whole tint, while the caption takes only its alpha and keeps its own
    // colour.
    if (auto* s = part->getComponent<eng::SpriteRenderer>()) s->color = kBlockedTint;
    if (auto* t = part->getComponent<eng::TextLabel>()) t->color.a = kBlockedTint.a;
  }
  m.homeBlocked->setActive(false);

  m.retryButton = ui::buttonObject(screen, m.menu, kRetryButtonName, kRetryButtonPos,
                                   kMenuButtonSize, {"button_green", "icon_retry", "RETRY"});
  ui::addPushButton<B_Opt_Menu_Home_Retry>(m.retryButton);

  // Assembled by hand because its two faces stand for on and off, not idle and pushed; face() adds
  // no collider, so the button gets one here.
  m.soundButton = screen.createObject(kSoundButtonName, m.menu);
  m.soundButton->localPosition = kSoundButtonPos;
  m.soundButton->addComponent<eng::BoxCollider>(kMenuButtonSize);
  auto* on = ui::face(screen, m.soundButton, "sound_on",
                      {"button_orange", "icon_sound_on", "SOUND ON"}, kMenuButtonSize, false);
  auto* off = ui::face(screen, m.soundButton, "sound_off",
                       {"button_purple", "icon_sound_off", "SOUND OFF"}, kMenuButtonSize, false);
  auto* sw = m.soundButton->addComponent<B_Opt_Menu_Sound>();
  sw->buttonSoundOn = on;
  sw->buttonSoundOff = off;

  m.helpButton = ui::buttonObject(screen, m.menu, shell::kHelpOpenName, kHelpButtonPos,
                                  kMenuButtonSize, {"button_purple", "", "HOW TO PLAY"});
  ui::addPushButton<shell::B_HowToPlay>(m.helpButton);
  // Over the panel, and closed with it when the menu closes.
  m.howToPlay = &shell::buildHowToPlay(screen, m.menu)->object();

  for (auto* b : {m.optionsButton, m.closeButton}) {
    auto* c = b->getComponent<B_Opt_Menu_Open_Close>();
    c->b_home_normal = m.homeButton;
    c->b_home_blocked = m.homeBlocked;
    c->howToPlay = m.howToPlay;
  }
  // OptionsMenuHost::optionsMenuOpen() reads this flag from the controller's canvas: left active,
  // the menu would count as open from the start and gameControlsClaim() would return kClaimNone.
  m.menu->setActive(false);
  return m;
}

}  // namespace screens
