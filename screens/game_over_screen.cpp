/*
 * Assembles the game-over screen and the rate screen out of objects, pictures, labels and buttons.
 * The builders only place things and connect them; scores are read and stored by the components
 * they attach. On the game-over screen GameOverController receives the labels, cups and fireworks
 * it fills or switches, BestScoreRow receives its line, and the layout controller receives the
 * title and the buttons it moves. The rate screen has no such controllers and fits its camera
 * once, while it is built.
 */
#include "screens/game_over_screen.h"

#include "engine/collider.h"
#include "engine/focus.h"
#include "engine/render.h"
#include "engine/ui_kit.h"
#include "screens/b_close_rate_menu.h"
#include "screens/b_go_main_menu.h"
#include "screens/b_go_rate.h"
#include "screens/b_go_retry.h"
#include "screens/b_go_share.h"
#include "screens/b_go_watch.h"
#include "screens/best_score_row.h"
#include "screens/firework.h"
#include "screens/game_over_controller.h"
#include "screens/salut_destroy.h"
#include "shell/resolution_controller_in_game_over.h"
#include "shell/score_board.h"
#include "sound/sound_controller.h"

namespace screens {

namespace ui = eng::ui;

namespace {
// World units; the camera shows 10 units above and below the centre (more on
// tall displays, where the layout controller moves the title up and the buttons
// down).
constexpr float kCameraHalfHeight = 10;
constexpr eng::Vec2 kBackgroundSize{18, 28};

constexpr eng::Vec3 kTitlePos{0, 7.4f, 0};
constexpr eng::Vec2 kTitleSignSize{8.6f, 2.5f};
constexpr float kTitleFont = 0.9f;              // leaves a margin inside the sign's face
// An offset from the sign, not a world position: the line's centre lands at 7.4 - 1.62 = 5.78,
// between the sign's lower edge at 6.15 and the panel's upper edge at 5.4.
constexpr eng::Vec3 kModeOffset{0, -1.62f, 0};  // under the sign, which carries it when it moves
constexpr float kModeFont = 0.46f;

constexpr eng::Vec3 kPanelPos{0, 1.1f, 0};
constexpr eng::Vec2 kPanelSize{9.2f, 8.6f};
// The cup, captions and scores are placed in world units, not relative to the panel. The panel
// spans y from -3.2 to 5.4, so moving or resizing it means moving them too.
constexpr eng::Vec3 kCupPos{0, 3.25f, 0};
constexpr eng::Vec2 kCupSize{3.1f, 3.1f};
constexpr eng::Vec3 kNewBestPos{0, 1.35f, 0};
constexpr eng::Vec2 kNewBestSize{4.2f, 0.95f};
constexpr float kNewBestFont = 0.5f;
constexpr eng::Vec3 kScoreCaptionPos{0, 0.45f, 0};
constexpr float kCaptionFont = 0.55f;
constexpr eng::Vec3 kScorePos{0, -0.65f, 0};
constexpr float kScoreFont = 1.6f;
constexpr eng::Vec3 kBestRowPos{0, -2.1f, 0};  // caption and score are placed by BestScoreRow
// The same width as BestScoreRow's default minPillWidth; that component widens the pill for longer
// scores.
constexpr eng::Vec2 kBestPillSize{5.6f, 1.05f};
constexpr float kBestFont = 0.72f;
constexpr eng::Color kPillTint{0.55f, 0.55f, 0.75f, 1};  // a darker inset in the panel

constexpr eng::Vec2 kButtonSize{4.5f, 1.6f};
// Distance of each column from the centre: buttons 4.5 wide at -2.4 and 2.4 leave a gap of 4.8 -
// 4.5 = 0.3 and reach out to 4.65.
constexpr float kButtonColumn = 2.4f;
// The rows are 2.1 apart, which leaves 0.5 between buttons 1.6 high. The TOP 10 button below them
// ends at -9.0 - 0.575 = -9.575, just inside the camera's 10 units.
constexpr float kUpperRowY = -4.95f;
constexpr float kLowerRowY = -7.05f;
constexpr float kTopTenY = -9.0f;
constexpr eng::Vec2 kTopTenSize{6.4f, 1.15f};

struct FireworkPlace {
  const char* name;
  eng::Vec3 position;
  float firstDelay;
};
// The order counts: entries 0, 1 and 2 become the controller's salut_01 to salut_03. The delays
// all lie below Firework's default interval of 0.85, so the three take turns within one interval.
constexpr FireworkPlace kFireworks[] = {
    {"salut_01", {-3.2f, 5.3f, 0}, 0.0f},
    {"salut_02", {3.2f, 4.9f, 0}, 0.45f},
    {"salut_03", {0.0f, 9.3f, 0}, 0.8f},
};
constexpr float kTrickleSeconds = 100;  // longer than SalutDestroy lets it run
constexpr int kTrickleCount = 500;

// The rate screen.
constexpr float kRateContentHalfWidth = 5.4f;
constexpr eng::Vec3 kRatePanelPos{0, -0.1f, 0};
constexpr eng::Vec2 kRatePanelSize{9.6f, 11.0f};
constexpr eng::Vec3 kRateSignPos{0, 5.3f, 0};
constexpr eng::Vec2 kRateSignSize{7.4f, 2.3f};
// The button sticks out past the panel: its right edge is at 4.2 + 0.775 = 4.975 against the
// panel's 4.8, still within the content half width of 5.4.
constexpr eng::Vec3 kRateClosePos{4.2f, 5.3f, 0};
constexpr eng::Vec2 kRoundButtonSize{1.55f, 1.55f};
// The watch button in the score panel's top right corner, its caption below it.
constexpr eng::Vec3 kWatchPos{3.45f, 4.45f, 0};
constexpr float kWatchCaptionY = -1.05f;
constexpr float kWatchFont = 0.36f;
constexpr eng::Vec3 kRateQuestionPos{0, 2.9f, 0};
constexpr float kRateQuestionFont = 0.6f;
constexpr float kStarsY = 1.0f;
constexpr float kStarStep = 1.6f;
constexpr float kStarSize = 1.35f;
// A pushed star is 1.35 * 1.12 = 1.512 wide, less than the step of 1.6, so neighbours do not
// overlap.
constexpr float kStarPushedScale = 1.12f;
constexpr eng::Color kStarPushedTint{1.0f, 0.93f, 0.55f, 1};  // lit up under the finger
constexpr eng::Vec3 kRateLine1Pos{0, -1.0f, 0};
constexpr eng::Vec3 kRateLine2Pos{0, -1.7f, 0};
constexpr float kRateLineFont = 0.42f;
constexpr eng::Vec3 kRateButtonPos{0, -3.7f, 0};
constexpr eng::Vec2 kRateButtonSize{6.2f, 1.6f};

// Used by both builders. The fixed size alone would not fill a wide display: a view 20 units high
// at 16:9 is about 35.6 wide, against 18 here, hence coversScreen.
void addBackground(eng::Screen& screen) {
  ui::picture(screen, nullptr, "background", "background", {0, 0, 5}, kBackgroundSize, {}, -10)
      ->getComponent<eng::SpriteRenderer>()
      ->coversScreen = true;
}

// Builds one firework and returns it switched off; GameOverController activates it only for a new
// best. Firework and SalutDestroy sit on the same object as the trickle because both work with
// that emitter: the first launches bursts while it emits, the second ends it.
eng::Object* addFirework(eng::Screen& screen, const FireworkPlace& place) {
  auto* o = screen.createObject(place.name);
  o->localPosition = place.position;
  auto* trickle = o->addComponent<eng::ParticleBurst>();
  trickle->startColor = eng::Color::rgb(255, 236, 170);
  trickle->startSize = 0.22f;
  trickle->maxParticles = kTrickleCount;
  trickle->duration = kTrickleSeconds;
  trickle->lifetime = 0.9f;
  trickle->speed = 1.2f;
  trickle->gravity = 0.8f;
  trickle->sprite = "spark";
  trickle->destroyWhenDone = false;
  auto* f = o->addComponent<Firework>();
  f->firstDelay = place.firstDelay;
  o->addComponent<SalutDestroy>();
  o->setActive(false);
  return o;
}
}  // namespace

void buildGameOverScreen(eng::Screen& screen) {
  screen.camera().halfHeight = kCameraHalfHeight;
  addBackground(screen);
  // GameOverController::awake looks this component up on the screen. Without it a new best would
  // still be shown, but without the firework sound.
  screen.createObject("SoundController")->addComponent<sound::SoundController>();

  auto* title = ui::picture(screen, nullptr, "titleGameOver", "sign", kTitlePos, kTitleSignSize);
  ui::label(screen, title, "title_text", "GAME OVER", {0, 0.05f, 0}, kTitleFont);
  // Starts empty and gets its text from the controller's awake. As a child of the title it follows
  // when the layout controller moves the sign.
  auto* modeText =
      ui::label(screen, title, "mode_GameOver_Text", "", kModeOffset, kModeFont, ui::kInkGold);

  ui::picture(screen, nullptr, "score_panel", "panel_dark", kPanelPos, kPanelSize);
  auto* kubok = ui::picture(screen, nullptr, "kubok", "cup_silver", kCupPos, kCupSize, {}, 2);
  // Groups the gold cup with its ribbon so that one setActive switches them all. The group keeps
  // its default position, which lets its cup use the same coordinates as the silver one. Both cups
  // occupy the same spot, so only one may be active at a time.
  auto* kubokNew = screen.createObject("kubok_new_best");
  ui::picture(screen, kubokNew, "cup", "cup_gold", kCupPos, kCupSize, {}, 2);
  ui::picture(screen, kubokNew, "ribbon", "button_red_idle", kNewBestPos, kNewBestSize, {}, 3);
  ui::label(screen, kubokNew, "ribbon_text", "NEW BEST!", kNewBestPos, kNewBestFont, ui::kInk, 4);
  kubokNew->setActive(false);

  ui::label(screen, nullptr, "score_caption", "SCORE", kScoreCaptionPos, kCaptionFont,
            ui::kInkSoft);
  auto* score =
      ui::label(screen, nullptr, "score_GameOver_Text", "0", kScorePos, kScoreFont, ui::kInk);
  // The row object carries the position; caption and score are created at its centre and then set
  // side by side by BestScoreRow, which needs all three references below.
  auto* bestRow = screen.createObject("best_row");
  bestRow->localPosition = kBestRowPos;
  auto* pill =
      ui::picture(screen, bestRow, "best_pill", "panel_dark", {}, kBestPillSize, kPillTint, 1);
  auto* caption = ui::label(screen, bestRow, "best_caption", "BEST", {}, kBestFont, ui::kInkSoft);
  auto* best =
      ui::label(screen, bestRow, "hiScore_GameOver_Text", "0", {}, kBestFont, ui::kInkGold);
  auto* row = bestRow->addComponent<BestScoreRow>();
  row->caption = caption->getComponent<eng::TextLabel>();
  row->value = best->getComponent<eng::TextLabel>();
  row->pill = pill->getComponent<eng::SpriteRenderer>();

  eng::Object* fireworks[3];
  // Both arrays hold three entries; a fourth firework would also need a field in the controller.
  for (int i = 0; i < 3; ++i) fireworks[i] = addFirework(screen, kFireworks[i]);

  auto* retry = ui::buttonObject(screen, nullptr, kRetryName, {-kButtonColumn, kUpperRowY, 0},
                                 kButtonSize, {"button_green", "icon_retry", "RETRY"});
  ui::addPushButton<B_GO_Retry>(retry);
  // Return or A right after a game over plays again, whatever sits before it.
  retry->addComponent<eng::FirstFocus>();
  auto* rate = ui::buttonObject(screen, nullptr, kRateName, {kButtonColumn, kUpperRowY, 0},
                                kButtonSize, {"button_orange", "icon_rate", "RATE"});
  ui::addPushButton<B_GO_Rate>(rate);
  auto* mainMenu = ui::buttonObject(screen, nullptr, kMainMenuName, {-kButtonColumn, kLowerRowY, 0},
                                    kButtonSize, {"button_blue", "icon_home", "MENU"});
  ui::addPushButton<B_GO_MainMenu>(mainMenu);
  auto* share = ui::buttonObject(screen, nullptr, kShareName, {kButtonColumn, kLowerRowY, 0},
                                 kButtonSize, {"button_purple", "icon_share", "SHARE"});
  ui::addPushButton<B_GO_Share>(share);
  auto* watch = ui::buttonObject(screen, nullptr, kWatchName, kWatchPos, kRoundButtonSize,
                                 {"round_blue", "icon_video", ""}, 3);
  ui::label(screen, watch, "watch_caption", "WATCH", {0, kWatchCaptionY, 0}, kWatchFont,
            ui::kInkSoft, 3);
  ui::addPushButton<B_GO_Watch>(watch);

  // Gold, and telling the place, when the game just entered its table.
  auto* topTen = ui::buttonObject(screen, nullptr, shell::kScoresOpenName, {0, kTopTenY, 0},
                                  kTopTenSize, {"button_blue", "icon_rate", "TOP 10"});
  ui::addPushButton<shell::B_ScoreBoard>(topTen);
  auto* notice = topTen->addComponent<shell::TopTenNotice>();
  // The button has a separate face for its idle and its pushed state. The notice gets the
  // background and caption of both, so that its look does not change back while the button is held
  // down. The lookups rely on the child names "bg" and "caption" and are used without a null test.
  for (const char* faceName : {"idle", "push"}) {
    eng::Object* face = topTen->findChild(faceName);
    notice->faces.push_back(face->findChild("bg")->getComponent<eng::SpriteRenderer>());
    notice->captions.push_back(face->findChild("caption")->getComponent<eng::TextLabel>());
  }
  // The score board is built into this canvas, apart from the world objects above.
  auto* canvas = screen.createObject("ui_canvas");
  canvas->addComponent<eng::Canvas>();
  shell::buildScoreBoard(screen, canvas);

  // The controller tests its references before use, so one left out here causes no error: a label
  // would merely keep its starting text, such as "0", and a cup or firework would not be switched.
  auto* c = screen.createObject("GameOverController")->addComponent<GameOverController>();
  c->score_GameOver_Text = score->getComponent<eng::TextLabel>();
  c->hiScore_GameOver_Text = best->getComponent<eng::TextLabel>();
  c->mode_GameOver_Text = modeText->getComponent<eng::TextLabel>();
  c->kubok = kubok;
  c->kubok_new_best = kubokNew;
  c->salut_01 = fireworks[0];
  c->salut_02 = fireworks[1];
  c->salut_03 = fireworks[2];

  // Takes the parent objects only, as labels and faces move along with them. The watch button is
  // not handed over and keeps its place at the panel's corner.
  auto* layout = screen.createObject("ResolutionController")
                     ->addComponent<shell::ResolutionControllerInGameOver>();
  layout->titleGameOver = title;
  layout->b_retry = retry;
  layout->b_rate = rate;
  layout->b_mainMenu = mainMenu;
  layout->b_share = share;
  layout->b_scores = topTen;
}

void buildRateMenuScreen(eng::Screen& screen) {
  // No layout controller here: the camera simply shows at least the content's
  // width on narrow displays.
  const float aspect = screen.engine().display().aspect();
  // Half the width shown is halfHeight * aspect, so 5.4 / aspect is the half height that just fits
  // the content. At an aspect of 0.5 this gives 10.8, which is used; at 0.6 it gives 9, and the
  // usual 10 stays. A display without a valid aspect also gets 10, which avoids dividing by zero.
  const float fit = aspect > 0 ? kRateContentHalfWidth / aspect : kCameraHalfHeight;
  screen.camera().halfHeight = fit > kCameraHalfHeight ? fit : kCameraHalfHeight;
  addBackground(screen);

  ui::picture(screen, nullptr, "rate_panel", "panel", kRatePanelPos, kRatePanelSize);
  auto* sign = ui::picture(screen, nullptr, "rate_title", "sign", kRateSignPos, kRateSignSize);
  ui::label(screen, sign, "rate_title_text", "RATE US", {0, 0.05f, 0}, kTitleFont);

  // The way out of this screen without rating: it carries on with the retry that was interrupted.
  auto* close = ui::buttonObject(screen, nullptr, kCloseRateMenuName, kRateClosePos,
                                 kRoundButtonSize, {"round_red", "icon_close", ""}, 3);
  ui::addPushButton<B_Close_RateMenu>(close);

  // Dark ink on the light panel.
  ui::label(screen, nullptr, "rate_question", "ENJOYING MORVANE?", kRateQuestionPos,
            kRateQuestionFont, ui::kInkDark);
  // The five stars are a rate button too: a tap on them rates, as RATE NOW does.
  auto* stars = screen.createObject(kRateStarsName);
  stars->localPosition = {0, kStarsY, 0};
  // One touch area of 8 by 1.35 covers the whole row, gaps included, so it makes no difference
  // which star is tapped.
  stars->addComponent<eng::BoxCollider>(eng::Vec2{5 * kStarStep, kStarSize});
  // Built by hand with the same two faces, "idle" and "push", that the TOP 10 button is searched
  // for, since a row of stars does not fit the usual background, icon and caption.
  auto* idle = screen.createObject("idle", stars);
  auto* push = screen.createObject("push", stars);
  for (int i = 0; i < 5; ++i) {
    // Centres the row on its parent: i = 0 to 4 gives x = -3.2, -1.6, 0, 1.6 and 3.2.
    const eng::Vec3 at{(i - 2) * kStarStep, 0, 0};
    ui::picture(screen, idle, "rate_star", "icon_rate", at, {kStarSize, kStarSize}, ui::kInkGold,
                2);
    ui::picture(screen, push, "rate_star", "icon_rate", at,
                eng::Vec2{kStarSize, kStarSize} * kStarPushedScale, kStarPushedTint, 2);
  }
  // Both faces lie on the same spot, so the pushed one has to start hidden.
  push->setActive(false);
  ui::addPushButton<B_GO_Rate>(stars);
  ui::label(screen, nullptr, "rate_line_1", "A FEW STARS IN THE STORE", kRateLine1Pos,
            kRateLineFont, ui::kInkMuted);
  ui::label(screen, nullptr, "rate_line_2", "HELP US MAKE MORVANE BETTER", kRateLine2Pos,
            kRateLineFont, ui::kInkMuted);

  // A second B_GO_Rate beside the stars. Both count in the same stored "RateCount", while each
  // keeps its own ratePushCount, which shows only what that button last wrote.
  auto* rate = ui::buttonObject(screen, nullptr, kRateMenuRateName, kRateButtonPos, kRateButtonSize,
                                {"button_orange", "icon_rate", "RATE NOW"});
  ui::addPushButton<B_GO_Rate>(rate);
}

}  // namespace screens
