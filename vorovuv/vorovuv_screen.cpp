#include "vorovuv/vorovuv_screen.h"

#include <array>

#include "ads/ad_controller.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/game_kit.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"
#include "vorovuv/piece_templates.h"
#include "vorovuv/vorovuv_buttons_control.h"
#include "vorovuv/vorovuv_in_game.h"

namespace vorovuv {

namespace {

namespace ui = eng::ui;

// ---- layout (world units: one per cell; canvas units on the UI layer) ----
constexpr int kGridWidth = 10;
constexpr int kGridHeight = 14;
// The camera shows 20 units from bottom to top in the normal band: the well,
// the score panel above it and the buttons below.
constexpr float kCameraHalfHeight = 10;
constexpr eng::Vec3 kCameraPosition{4.5f, 7.0f, -10};
constexpr eng::Vec3 kWellCentre{4.5f, 6.5f, 5};
constexpr eng::Vec2 kWellFrameSize{10.7f, 14.7f};
constexpr float kEmptyCellSize = 0.96f;
constexpr eng::Vec3 kBackgroundPosition{4.5f, 7.0f, 20};
constexpr eng::Vec2 kBackgroundSize{40, 40};

// Next piece, top right above the well. The piece is drawn at 7 × its group's
// scale with cells at 0.9, so one preview cell is 7 × 0.9 × kPreviewScale and
// the longest preview (four in a row) is 2.46 units wide. The box's right edge
// stays 2.9 units right of the camera: in the tallest band the options button
// moves 43 canvas units left, to about 3.1 units, and must not cover it.
constexpr eng::Vec3 kPreviewCentre{6.025f, 15.0f, 0};
constexpr float kPreviewScale = 0.09f;
constexpr eng::Vec3 kPreviewFrameCentre{6.025f, 15.15f, 5};
constexpr eng::Vec2 kPreviewFrameSize{2.75f, 3.1f};

// Control buttons under the well, nearest the camera so the ray cast finds them.
constexpr float kButtonRowY = -1.9f;
constexpr float kButtonZ = -2;
constexpr eng::Vec2 kButtonSize{2.25f, 1.75f};
struct ButtonSpec {
  const char* name;
  float x;
  const char* family;
  const char* icon;
};
constexpr std::array<ButtonSpec, 4> kButtons = {{
    {"button_left_gr", 0.55f, "button_blue", "icon_left"},
    {"button_right_gr", 3.05f, "button_blue", "icon_right"},
    {"button_up_gr", 5.95f, "button_green", "icon_up"},
    {"button_rotate_gr", 8.45f, "button_orange", "icon_rotate"},
}};

// Score panel (canvas), top left; its right edge ends short of the preview box.
constexpr eng::Vec3 kScorePanelPosition{-265, 795, 0};
constexpr eng::Vec2 kScorePanelSize{520, 290};
constexpr eng::Vec3 kScoreCaption{-140, 95, 0};
constexpr eng::Vec3 kScoreValue{-140, 30, 0};
constexpr eng::Vec3 kBestCaption{-140, -45, 0};
constexpr eng::Vec3 kBestValue{-140, -95, 0};
constexpr eng::Vec3 kLevelText{115, 80, 0};
constexpr eng::Vec3 kSpeedText{115, 10, 0};
constexpr eng::Vec3 kModeText{115, -80, 0};
constexpr float kCaptionFont = 34;
constexpr float kScoreFont = 72;
constexpr float kBestFont = 46;
constexpr float kInfoFont = 44;
constexpr eng::Vec3 kNextCaption{146, 903, 0};
constexpr float kNextFont = 28;

// Burst colour per colour index, matching the cell pictures.
const std::vector<eng::Color> kParticleColors = {
    eng::Color::rgb(233, 238, 245), eng::Color::rgb(217, 59, 59),   eng::Color::rgb(255, 154, 46),
    eng::Color::rgb(255, 221, 59),  eng::Color::rgb(76, 203, 110),  eng::Color::rgb(44, 200, 216),
    eng::Color::rgb(47, 91, 216),   eng::Color::rgb(181, 124, 242), eng::Color::rgb(255, 112, 184),
};
// Index 0 is never dealt; the last four are never drawn either.
const std::vector<std::string> kMinoSpritePool = {
    "cell_empty", "cell_1", "cell_2", "cell_3", "cell_4", "cell_5", "cell_6", "cell_7", "cell_8"};

}  // namespace

void buildVorovUvGame(eng::Screen& s) {
  s.camera().halfHeight = kCameraHalfHeight;
  s.camera().position = kCameraPosition;

  auto* controllerObj = s.createObject("VorovUvInGame");
  auto* game = controllerObj->addComponent<VorovUvInGame>();
  gamekit::addCollaborators(s);

  game->well.gridWidth = kGridWidth;
  game->well.gridHeight = kGridHeight;
  game->look.minoSpritePool = kMinoSpritePool;
  game->look.particleColors = kParticleColors;
  game->look.block_glow = kGlowTemplate;
  game->look.particleEffect = kBurstTemplate;

  // ---- world ----
  ui::picture(s, nullptr, "background", "background", kBackgroundPosition, kBackgroundSize, {}, -20)
      ->getComponent<eng::SpriteRenderer>()
      ->coversScreen = true;
  auto* well =
      ui::picture(s, nullptr, "well_gr", "well_frame", kWellCentre, kWellFrameSize, {}, -10);
  for (int y = 0; y < kGridHeight; ++y)
    for (int x = 0; x < kGridWidth; ++x)
      ui::picture(s, well, "cell_bg", "cell_empty", {x - kWellCentre.x, y - kWellCentre.y, -0.5f},
                  {kEmptyCellSize, kEmptyCellSize}, {}, -9);
  game->well.tetromino_Pole_gr = s.createObject("Tetromino_Pole_gr");
  game->well.tetromino_Falling_gr = s.createObject("Tetromino_Falling_gr");
  ui::picture(s, nullptr, "preview_frame", "board_frame", kPreviewFrameCentre, kPreviewFrameSize,
              {}, -10);
  auto* preview = s.createObject("Tetromino_Preview_gr");
  preview->localPosition = kPreviewCentre;
  preview->localScale = {kPreviewScale, kPreviewScale, kPreviewScale};
  game->well.tetromino_Preview_gr = preview;

  auto* bottom = s.createObject("bottom_gr");
  for (const ButtonSpec& b : kButtons) {
    auto* obj = ui::buttonObject(s, bottom, b.name, {b.x, kButtonRowY, kButtonZ}, kButtonSize,
                                 {b.family, b.icon, ""});
    ui::addPushButton<VorovUvButtonsControl>(obj);
  }
  game->hud.bottom_gr = bottom;
  game->hud.feedbackWorld_gr = s.createObject("feedback_world_gr");

  // ---- UI layer ----
  const gamekit::GameCanvas frame =
      gamekit::buildGameCanvas(s, kScorePanelPosition, kScorePanelSize);
  eng::Object* canvas = frame.canvas;
  eng::Object* panel = frame.scorePanel;
  ui::label(s, panel, "score_caption", "SCORE", kScoreCaption, kCaptionFont, ui::kInkSoft);
  game->hud.scoreHud = ui::label(s, panel, "scoreHud", "0", kScoreValue, kScoreFont, ui::kInkGold);
  ui::label(s, panel, "best_caption", "BEST", kBestCaption, kCaptionFont, ui::kInkSoft);
  game->hud.hiScoreHud = ui::label(s, panel, "hiScoreHud", "0", kBestValue, kBestFont, ui::kInk);
  game->hud.levelHud = ui::label(s, panel, "levelHud", "LEVEL  1", kLevelText, kInfoFont, ui::kInk);
  game->hud.speedHud = ui::label(s, panel, "speedHud", "SPD  1", kSpeedText, kInfoFont, ui::kInk);
  game->hud.LevelMode_Text =
      ui::label(s, panel, "LevelMode_Text", "CLASSIC", kModeText, kInfoFont, ui::kInkGold);
  game->hud.scoreUI_gr = panel;
  ui::label(s, canvas, "next_caption", "NEXT", kNextCaption, kNextFont, ui::kInkSoft);
  // Before the overlay: the fade darkens a banner and the options menu covers it.
  game->hud.feedbackUi_gr = s.createObject("feedback_ui_gr", canvas);

  game->overlay = gamekit::buildGameOverlay(s, canvas, {{"sign_no_more_moves", "NO MORE MOVES"}});
  game->sign_no_more_moves = game->overlay.gameOverSigns[0];
}

void registerAll(eng::Registry& registry) {
  registry.addScreen(kScreenName, buildVorovUvGame);
  registerTemplates(registry);
}

}  // namespace vorovuv
