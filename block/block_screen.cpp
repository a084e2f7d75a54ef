#include "block/block_screen.h"
#include "block/block_key_play.h"
#include "block/landing_ghost.h"

#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "block/block_in_game.h"
#include "block/block_templates.h"
#include "block/bomb_blast.h"
#include "block/frame_glow.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/game_kit.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"

namespace block {

namespace {

namespace ui = eng::ui;

// ---- layout (world units: one per cell; canvas units on the UI layer) ----
constexpr int kGridSize = 10;
// The camera shows 20 units from bottom to top in the normal band: the score
// panel, the board and the slot tray below it, with the bottom banner's strip
// (about 1.8 units) kept clear of the pieces in the slots.
constexpr float kCameraHalfHeight = 10;
// Low enough that the tray stays clear of a bottom banner in every band.
constexpr eng::Vec3 kCameraPosition{4.5f, 3.4f, -10};
constexpr eng::Vec3 kBoardCentre{4.5f, 4.5f, 5};
// The frame picture holds 10 × 10 cells with half a cell of band on each side.
constexpr eng::Vec2 kBoardFrameSize{11, 11};
constexpr eng::Vec2 kFrameGlowSize{12.6f, 12.6f};
constexpr float kEmptyCellSize = 0.94f;
constexpr eng::Vec3 kBackgroundPosition{4.5f, 4.5f, 20};
constexpr eng::Vec2 kBackgroundSize{40, 40};
// The tray behind the three slots; it moves with them in the taller bands.
constexpr eng::Vec3 kTrayPosition{4.5f, -3.2f, 6};
constexpr eng::Vec2 kTraySize{10.8f, 3.0f};

// Score panel (canvas), top left, clear of the options button at the top right.
constexpr eng::Vec3 kScorePanelPosition{-100, 775, 0};
constexpr eng::Vec2 kScorePanelSize{830, 270};
constexpr eng::Vec3 kScoreCaption{-215, 75, 0};
constexpr eng::Vec3 kScoreValue{-215, -10, 0};
constexpr eng::Vec3 kBestCaption{200, 75, 0};
constexpr eng::Vec3 kBestValue{200, 15, 0};
constexpr eng::Vec3 kModeText{200, -70, 0};
constexpr float kCaptionFont = 34;
constexpr float kScoreFont = 96;
constexpr float kBestFont = 52;
constexpr float kModeFont = 40;

// Sprite and burst colour per colour index; index 0 is never dealt.
const std::vector<std::string> kMinoSpritePool = {"cell_empty", "cell_1", "cell_2", "cell_3",
                                                  "cell_4",     "cell_5", "cell_6", "cell_7",
                                                  "cell_8",     "cell_9"};
const std::vector<eng::Color> kParticleColors = {
    eng::Color::rgb(233, 238, 245), eng::Color::rgb(217, 59, 59),   eng::Color::rgb(245, 138, 34),
    eng::Color::rgb(255, 221, 59),  eng::Color::rgb(76, 203, 110),  eng::Color::rgb(44, 200, 216),
    eng::Color::rgb(42, 86, 214),   eng::Color::rgb(190, 134, 245), eng::Color::rgb(255, 112, 184),
    eng::Color::rgb(233, 238, 245),
};

}  // namespace

// Within the tray's height (3), with room to spare above the bottom banner.
constexpr eng::Vec2 kKeyMarkerSize{3.1f, 2.8f};
constexpr eng::Color kKeyMarkerColor{1.0f, 0.84f, 0.25f, 0.9f};

void buildBlockGame(eng::Screen& s) {
  s.camera().halfHeight = kCameraHalfHeight;
  s.camera().position = kCameraPosition;

  auto* game = s.createObject("BlockInGame")->addComponent<BlockInGame>();
  s.createObject("CameraShake")->addComponent<CameraShake>();
  gamekit::addCollaborators(s);

  game->board.gridWidth = kGridSize;
  game->board.gridHeight = kGridSize;
  game->look.minoSpritePool = kMinoSpritePool;
  game->look.particleColors = kParticleColors;
  game->look.particleEffect = kCellBurstTemplate;
  game->look.block_glow = kLandingGlowTemplate;
  game->look.particle_pozdr = kSparkleTemplate;

  // ---- world ----
  ui::picture(s, nullptr, "background", "background", kBackgroundPosition, kBackgroundSize, {}, -20)
      ->getComponent<eng::SpriteRenderer>()
      ->coversScreen = true;
  auto* glow =
      ui::picture(s, nullptr, "ramkaGlow", "cell_glow", kBoardCentre + eng::Vec3{0, 0, 0.5f},
                  kFrameGlowSize, eng::Color{1, 1, 1, 0}, -11);
  glow->addComponent<eng::Animator>();
  glow->addComponent<FrameGlow>();
  game->hud.ramkaGlow = glow;
  auto* board =
      ui::picture(s, nullptr, "board_gr", "board_frame", kBoardCentre, kBoardFrameSize, {}, -10);
  for (int y = 0; y < kGridSize; ++y)
    for (int x = 0; x < kGridSize; ++x)
      ui::picture(s, board, "cell_bg", "cell_empty",
                  {x - kBoardCentre.x, y - kBoardCentre.y, -0.5f}, {kEmptyCellSize, kEmptyCellSize},
                  {}, -9);
  game->hud.bottom_gr = ui::picture(s, nullptr, "bottom_gr", "panel_dark", kTrayPosition, kTraySize,
                                    eng::Color{1, 1, 1, 0.85f}, -10);
  // The three groups sit at the world origin, unrotated and unscaled: the save
  // file stores positions within them as world positions.
  game->board.tetromino_Pole_gr = s.createObject("tetromino_Pole_gr");
  game->offer.tetromino_Spawn_gr = s.createObject("tetromino_Spawn_gr");
  game->bombGame.canvas_bomb_pole_gr = s.createObject("canvas_bomb_pole_gr");
  // Play by keys and pad: the chosen slot's marker and the landing ghost.
  s.createObject("LandingGhost")->addComponent<LandingGhost>();
  auto* keys = s.createObject("BlockKeyPlay")->addComponent<BlockKeyPlay>();
  keys->marker = ui::picture(s, nullptr, "key_slot_marker", "cell_glow", {}, kKeyMarkerSize,
                             kKeyMarkerColor, -9);
  keys->marker->setActive(false);

  // ---- UI layer ----
  const gamekit::GameCanvas frame =
      gamekit::buildGameCanvas(s, kScorePanelPosition, kScorePanelSize);
  eng::Object* canvas = frame.canvas;
  eng::Object* panel = frame.scorePanel;
  ui::label(s, panel, "score_caption", "SCORE", kScoreCaption, kCaptionFont, ui::kInkSoft);
  game->hud.scoreHud = ui::label(s, panel, "scoreHud", "0", kScoreValue, kScoreFont, ui::kInkGold);
  ui::label(s, panel, "best_caption", "BEST", kBestCaption, kCaptionFont, ui::kInkSoft);
  game->hud.hiScoreHud = ui::label(s, panel, "hiScoreHud", "0", kBestValue, kBestFont, ui::kInk);
  game->hud.LevelMode_Text =
      ui::label(s, panel, "LevelMode_Text", "CLASSIC", kModeText, kModeFont, ui::kInkGold);
  game->hud.scoreUI_gr = panel;

  game->overlay = gamekit::buildGameOverlay(
      s, canvas, {{"sign_no_more_moves", "NO MORE MOVES"}, {"sign_bomb_blow", "BOOM! GAME OVER"}});
  game->sign_no_more_moves = game->overlay.gameOverSigns[0];
  game->sign_bomb_blow = game->overlay.gameOverSigns[1];
}

void registerAll(eng::Registry& registry) {
  registry.addScreen(kScreenName, buildBlockGame);
  registerTemplates(registry);
}

}  // namespace block
