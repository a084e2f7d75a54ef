/*
 * Builds the no-lives menu as a tree of objects under one root: a backdrop, the panel with its
 * sign and texts, and two buttons. The layout comes from the constants at the top. The root is
 * switched off once it is complete, and the pointers the game needs are stored in game.scene, so
 * the game can reach the menu and its countdown later.
 */
#include "breaker/no_lives_menu.h"

#include "breaker/b_nolives_menu_playvideo_close.h"
#include "breaker/breaker_game_controller.h"
#include "engine/collider.h"
#include "engine/ui_kit.h"

namespace breaker {

namespace {
namespace ui = eng::ui;

// Canvas units (1080 x 1920, origin at the centre, y up).
constexpr eng::Vec2 kBackdropSize{6000, 6000};
constexpr eng::Color kBackdropTint = eng::Color::rgb(8, 10, 28, 190);
constexpr eng::Vec3 kPanelPos{0, 40, 0};
constexpr eng::Vec2 kPanelSize{860, 1000};
// The panel's top edge is at 40 + 1000 / 2 = 540, so the sign, centred at 545, straddles it.
constexpr eng::Vec3 kSignPos{0, 545, 0};
constexpr eng::Vec2 kSignSize{680, 180};
constexpr float kTitleFont = 50;                   // the title stays inside its ribbon
constexpr eng::Vec3 kCloseButtonPos{370, 440, 0};  // in the panel's corner, clear of the ribbon
constexpr eng::Vec2 kCloseButtonSize{130, 130};
constexpr eng::Vec3 kOfferPos{0, 300, 0};
constexpr float kOfferFont = 46;
constexpr eng::Vec3 kTimerPos{0, 120, 0};
constexpr float kTimerFont = 190;
constexpr eng::Vec3 kPlayButtonPos{0, -140, 0};
constexpr eng::Vec2 kPlayButtonSize{700, 190};
constexpr eng::Vec3 kGiveUpPos{0, -340, 0};
constexpr float kGiveUpFont = 50;
// Over everything the game's layer draws below it.
constexpr int kOrder = 22;
}  // namespace

eng::Object* buildNoLivesMenu(eng::Screen& s, eng::Object* canvas, Breaker_GameController& game) {
  eng::Object* menu = s.createObject("Canvas_NoLives_Menu", canvas);
  auto* backdrop =
      ui::picture(s, menu, "no_lives_backdrop", "white", {}, kBackdropSize, kBackdropTint, kOrder);
  backdrop->addComponent<eng::BoxCollider>(kBackdropSize);  // the game stays out of reach
  ui::picture(s, menu, "no_lives_panel", "panel", kPanelPos, kPanelSize, {}, kOrder);
  ui::picture(s, menu, "no_lives_sign", "sign", kSignPos, kSignSize, {}, kOrder);
  // The title shares the sign's position and sits one order higher, so that it draws over the
  // sign.
  ui::label(s, menu, "no_lives_title", "NO MORE LIVES", kSignPos, kTitleFont, ui::kInkGold,
            kOrder + 1);
  ui::label(s, menu, "no_lives_offer", "Watch a video for 3 new lives", kOfferPos, kOfferFont,
            ui::kInkDark, kOrder + 1);
  // "15" is only the text at build time; the label is kept so that it can be handed to the game
  // below.
  eng::Object* timer = ui::label(s, menu, "NoLives_Menu_Timer_UI", "15", kTimerPos, kTimerFont,
                                 ui::kInkDark, kOrder + 1);

  eng::Object* play =
      ui::buttonObject(s, menu, kPlayVideoButtonName, kPlayButtonPos, kPlayButtonSize,
                       {"button_green", "icon_video", "WATCH"}, kOrder + 1);
  ui::addPushButton<B_NoLives_Menu_PlayVideo_Close>(play);
  eng::Object* close =
      ui::buttonObject(s, menu, kNoLivesCloseButtonName, kCloseButtonPos, kCloseButtonSize,
                       {"round_red", "icon_close", ""}, kOrder + 1);
  // Both buttons carry the same component type; here only name, place and look tell them apart.
  ui::addPushButton<B_NoLives_Menu_PlayVideo_Close>(close);
  ui::label(s, menu, "no_lives_give_up", "or close to end the game", kGiveUpPos, kGiveUpFont,
            ui::kInkMuted, kOrder + 1);

  // Only the root is switched off; the parts are left as they were built.
  menu->setActive(false);
  game.scene.Canvas_NoLives_Menu = menu;
  game.scene.NoLives_Menu_Timer_UI = timer;
  game.scene.b_no_lives_menu_close = close;
  return menu;
}

}  // namespace breaker
