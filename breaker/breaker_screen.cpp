#include "breaker/breaker_screen.h"

#include <string>
#include <vector>

#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_arrow.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "breaker/breaker_paddle_gr.h"
#include "breaker/breaker_tags.h"
#include "breaker/breaker_templates.h"
#include "breaker/brick_codes.h"
#include "breaker/field_walls.h"
#include "breaker/hud_fit.h"
#include "breaker/level_editor_screen.h"
#include "breaker/no_lives_menu.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/game_kit.h"

namespace breaker {

namespace {

namespace ui = eng::ui;

// ---- layout (world units; canvas units on the UI layer) ----
// The field spans x from -0.5 to 9.5 between the side walls; bricks hang from
// y = 9.1 down, the paddle moves along y = -3.6, the death wall lies below it.
constexpr float kCameraHalfHeight = 10;
constexpr eng::Vec3 kCameraPosition{4.5f, 3.3f, -10};
constexpr float kWallBottom = -6.5f;
constexpr float kDeathWallY = -5.3f;
constexpr eng::Vec2 kDeathWallSize{16, 1};
constexpr eng::Vec3 kBackgroundPosition{4.5f, 3.3f, 20};
constexpr eng::Vec2 kBackgroundSize{40, 40};
constexpr eng::Vec3 kFieldPanelPosition{4.5f, 1.7f, 15};
constexpr eng::Vec2 kFieldPanelSize{10.2f, 16.6f};
// Column 0 of the lattice: 11 columns at 0.9 and 13 at 0.75 both span 9.0.
constexpr float kBrickColumn0X = 0;

// The paddle holder's touch area covers the bottom of the screen across its
// whole width; the arrow's covers the whole field, so aiming works anywhere.
constexpr eng::Vec2 kPaddleTouchSize{40, 6};
constexpr eng::Vec2 kPaddleTouchOffset{0, -0.6f};
constexpr eng::Vec2 kPaddleSize{2, 0.5f};
constexpr eng::Vec2 kPaddleColliderSize{2, 0.34f};
// The paddle sits a little behind its holder so the holder takes the touches.
constexpr float kPaddleLocalZ = 0.1f;
constexpr eng::Vec2 kGunSize{0.18f, 0.45f};
constexpr float kGunY = 0.22f;
constexpr float kArrowHolderZ = -2;
constexpr eng::Vec2 kArrowTouchSize{40, 40};
constexpr eng::Vec2 kArrowPictureSize{0.55f, 1.85f};
constexpr float kArrowPictureOffset = 1.25f;  // along the arrow, from the ball
// The first serve's hint, under the paddle (world units, from the ball).
constexpr eng::Vec3 kAimHintOffset{0, -1.45f, 0};
constexpr float kAimHintFont = 0.36f;
constexpr float kAimHintLine = 0.48f;

// Score panel (canvas), top left, clear of the options button at the top right.
// Four columns inside its rim (about x -375 to 375): score, best, level and
// bricks, difficulty and lives; a text wider than its column is drawn smaller.
constexpr eng::Vec3 kScorePanelPosition{-100, 840, 0};
constexpr eng::Vec2 kScorePanelSize{830, 200};
constexpr float kCaptionFont = 30;
constexpr float kScoreFont = 74;
constexpr float kSmallFont = 40;
constexpr eng::Vec3 kScoreCaption{-290, 55, 0};
constexpr eng::Vec3 kScoreValue{-290, -15, 0};
constexpr float kScoreWidth = 180;
constexpr eng::Vec3 kBestCaption{-85, 55, 0};
constexpr eng::Vec3 kBestValue{-85, -10, 0};
constexpr float kBestWidth = 170;
constexpr eng::Vec3 kLevelText{120, 50, 0};
constexpr eng::Vec3 kBricksText{120, -20, 0};
constexpr float kLevelWidth = 190;
constexpr eng::Vec3 kModeText{300, 50, 0};
constexpr eng::Vec3 kLivesIcon{285, -20, 0};
constexpr eng::Vec3 kLivesText{345, -20, 0};
constexpr eng::Vec2 kLivesIconSize{54, 54};
constexpr eng::Vec3 kLevelSignPosition{0, 120, 0};
constexpr eng::Vec2 kLevelSignSize{760, 220};
constexpr float kLevelSignFont = 84;
constexpr eng::Vec2 kNoLevelsSignSize{760, 340};
constexpr float kNoLevelsFont = 34;
constexpr float kLevelClearFont = 62;  // a longer text on the same plate
constexpr eng::Vec2 kFullScreen{6000, 6000};

// Pictures by the brick-code table's index, colours by its colour index.
std::vector<std::string> brickSprites() {
  std::vector<std::string> out;
  for (int i = 0; i < kBrickSpriteCount; ++i) out.push_back("brick_" + std::to_string(i));
  return out;
}
const std::vector<eng::Color> kBrickColors = {
    eng::Color::rgb(217, 59, 59),   eng::Color::rgb(245, 138, 34),  eng::Color::rgb(255, 221, 59),
    eng::Color::rgb(76, 203, 110),  eng::Color::rgb(44, 200, 216),  eng::Color::rgb(42, 86, 214),
    eng::Color::rgb(190, 134, 245), eng::Color::rgb(255, 112, 184), eng::Color::rgb(233, 238, 245),
    eng::Color::rgb(120, 226, 200), eng::Color::rgb(255, 196, 64),
};

eng::Object* group(eng::Screen& s, const std::string& name) {
  return s.createObject(name);
}

}  // namespace

void buildBreakerGame(eng::Screen& s) {
  s.camera().halfHeight = kCameraHalfHeight;
  s.camera().position = kCameraPosition;

  auto* gameObj = s.createObject("Breaker_GameController");
  auto* game = gameObj->addComponent<Breaker_GameController>();
  gamekit::addCollaborators(s);
  s.createObject("AdRewardVideoController")->addComponent<ads::AdRewardVideoController>();

  game->field.initialBrickSpawnPositionX = kBrickColumn0X;
  game->field.BrickPrefab = kBrickTemplate;
  game->field.BrickObstaclePrefab = kObstacleTemplate;
  game->field.BrickSprite = brickSprites();
  game->field.BrickColors = kBrickColors;

  // ---- world ----
  ui::picture(s, nullptr, "background", "background", kBackgroundPosition, kBackgroundSize, {}, -20)
      ->getComponent<eng::SpriteRenderer>()
      ->coversScreen = true;
  ui::picture(s, nullptr, "field_gr", "panel_dark", kFieldPanelPosition, kFieldPanelSize,
              eng::Color{1, 1, 1, 0.55f}, -15);
  buildFieldWalls(s, nullptr, kWallBottom, true);
  auto* death = s.createObject("Breaker_DeathWall");
  death->tag = kTagDeathWall;
  death->localPosition = {(kFieldLeft + kFieldRight) / 2, kDeathWallY, 0};
  death->addComponent<eng::BoxCollider>(kDeathWallSize)->isTrigger = true;

  game->scene.BricksGr = group(s, "BricksGr");
  game->scene.ObstaclesGr = group(s, "ObstaclesGr");
  game->scene.BuffsGr = group(s, "BuffsGr");
  game->scene.BulletsGr = group(s, "BulletsGr");
  game->scene.BallsGr = group(s, "BallsGr");

  // Paddle holder and paddle.
  auto* holder = s.createObject("PaddleGr");
  holder->localPosition = game->field.Paddle_StartPosition;
  // Touch areas are triggers: the physics world mirrors every world collider,
  // and a solid one would be a wall for the ball.
  auto* touch = holder->addComponent<eng::BoxCollider>(kPaddleTouchSize);
  touch->offset = kPaddleTouchOffset;
  touch->isTrigger = true;
  holder->addComponent<Breaker_PaddleGr>();
  game->scene.PaddleGr = holder;
  auto* paddle =
      ui::picture(s, holder, "Paddle", "paddle", {0, 0, kPaddleLocalZ}, kPaddleSize, {}, 3);
  paddle->tag = kTagPaddle;
  paddle->addComponent<eng::BoxCollider>(kPaddleColliderSize);
  // Moved with its holder; kinematic so the ball bounces off it as off a wall.
  eng::BodyDef paddleBody;
  paddleBody.type = eng::BodyType::Kinematic;
  paddleBody.fixedRotation = true;
  paddleBody.neverSleep = true;
  paddleBody.material = {0, 1, 0, 1};
  paddle->addComponent<eng::RigidBody>(paddleBody);
  auto* gunL = ui::picture(s, paddle, "GunLeft", "bullet", {-0.75f, kGunY, 0.01f}, kGunSize, {}, 2);
  auto* gunR = ui::picture(s, paddle, "GunRight", "bullet", {0.75f, kGunY, 0.01f}, kGunSize, {}, 2);
  gunL->setActive(false);
  gunR->setActive(false);
  auto* pc = paddle->addComponent<Breaker_Paddle>();
  pc->Bullet = kBulletTemplate;
  pc->GunLeft = gunL;
  pc->GunRight = gunR;

  // Aiming arrow over the waiting ball.
  auto* arrowGr = s.createObject("ArrowGr");
  arrowGr->localPosition = {game->field.Paddle_StartPosition.x,
                            game->field.Paddle_StartPosition.y + 0.46f, kArrowHolderZ};
  arrowGr->addComponent<eng::BoxCollider>(kArrowTouchSize)->isTrigger = true;
  auto* arrowComp = arrowGr->addComponent<Breaker_Arrow>();
  auto* arrow = s.createObject("Arrow", arrowGr);
  arrow->localRotation = arrowComp->ArrowStartDirection.z;
  // The picture points up; the arrow's own direction is its x axis.
  ui::picture(s, arrow, "arrow_picture", "arrow", {kArrowPictureOffset, 0, 0}, kArrowPictureSize,
              {}, 7)
      ->localRotation = -90;
  arrowComp->Arrow = arrow;
  auto* hint = s.createObject("aim_hint", arrowGr);
  hint->localPosition = kAimHintOffset;
  ui::label(s, hint, "aim_hint_touch", "DRAG ABOVE THE PADDLE TO AIM, LIFT TO LAUNCH", {},
            kAimHintFont, ui::kInkSoft, 7);
  ui::label(s, hint, "aim_hint_keys", "OR KEYS: ARROWS TO AIM, SPACE TO LAUNCH",
            {0, -kAimHintLine, 0}, kAimHintFont, ui::kInkSoft, 7);
  game->scene.aimHint = hint;
  arrowGr->setActive(false);
  game->scene.ArrowGr = arrowGr;

  // ---- UI layer ----
  const gamekit::GameCanvas frame =
      gamekit::buildGameCanvas(s, kScorePanelPosition, kScorePanelSize);
  eng::Object* canvas = frame.canvas;
  eng::Object* panel = frame.scorePanel;
  ui::label(s, panel, "score_caption", "SCORE", kScoreCaption, kCaptionFont, ui::kInkSoft);
  game->scene.ScoreHud =
      ui::label(s, panel, "ScoreHud", "0", kScoreValue, kScoreFont, ui::kInkGold);
  game->scene.ScoreHud->addComponent<Breaker_HudFit>(kScoreFont, kScoreWidth);
  ui::label(s, panel, "best_caption", "BEST", kBestCaption, kCaptionFont, ui::kInkSoft);
  game->scene.HiScoreHud = ui::label(s, panel, "HiScoreHud", "0", kBestValue, kSmallFont, ui::kInk);
  game->scene.HiScoreHud->addComponent<Breaker_HudFit>(kSmallFont, kBestWidth);
  game->scene.Breaker_LevelHud =
      ui::label(s, panel, "Breaker_LevelHud", "LEVEL  1", kLevelText, kSmallFont, ui::kInk);
  game->scene.Breaker_LevelHud->addComponent<Breaker_HudFit>(kSmallFont, kLevelWidth);
  game->scene.Breaker_BricksTargetHud =
      ui::label(s, panel, "Breaker_BricksTargetHud", "0/0", kBricksText, kSmallFont, ui::kInkSoft);
  game->scene.LevelMode_Text =
      ui::label(s, panel, "LevelMode_Text", "CLASSIC", kModeText, kCaptionFont, ui::kInkGold);
  ui::picture(s, panel, "lives_icon", "heart", kLivesIcon, kLivesIconSize, {}, 1);
  game->scene.Breaker_livesHud =
      ui::label(s, panel, "Breaker_livesHud", "3", kLivesText, kSmallFont, ui::kInk);
  game->scene.scoreUI_gr = panel;

  auto* levelSign = ui::picture(s, canvas, "Sign_Level_Number", "sign", kLevelSignPosition,
                                kLevelSignSize, {}, 5);
  game->scene.LevelNumberHud =
      ui::label(s, levelSign, "LevelNumberHud", "LEVEL 1", {}, kLevelSignFont, ui::kInkGold, 6);
  levelSign->setActive(false);
  game->scene.Sign_Level_Number = levelSign;
  auto* clearSign =
      ui::picture(s, canvas, "Sign_Level_Clear", "sign", kLevelSignPosition, kLevelSignSize, {}, 5);
  ui::label(s, clearSign, "level_clear_text", "LEVEL CLEAR!", {}, kLevelClearFont, ui::kInkGold, 6);
  clearSign->setActive(false);
  game->scene.levelClearSign = clearSign;
  // When the level resource cannot be read: no game, and the saves stay.
  auto* noLevels = ui::picture(s, canvas, "Sign_Levels_Unreadable", "panel_dark",
                               kLevelSignPosition, kNoLevelsSignSize, {}, 5);
  ui::label(s, noLevels, "levels_unreadable_title", "NO LEVELS", {0, 90, 0}, kLevelClearFont,
            ui::kInkGold, 6);
  const char* noLevelsLines[] = {"THE LEVELS COULD NOT BE READ.", "YOUR SAVED GAMES ARE KEPT.",
                                 "THE MENU LEADS HOME."};
  for (int i = 0; i < 3; ++i)
    ui::label(s, noLevels, "levels_unreadable_" + std::to_string(i), noLevelsLines[i],
              {0, -10.0f - 52.0f * static_cast<float>(i), 0}, kNoLevelsFont, ui::kInk, 6);
  noLevels->setActive(false);
  game->scene.levelsUnreadableSign = noLevels;

  game->overlay = gamekit::buildGameOverlay(
      s, canvas,
      {{"Sign_No_More_Lives", "NO MORE LIVES"}, {"Sign_All_Levels_Done", "ALL LEVELS DONE!"}});
  game->scene.Sign_No_More_Lives = game->overlay.gameOverSigns[0];
  game->scene.Sign_All_Levels_Done = game->overlay.gameOverSigns[1];
  // The all-UI blocker keeps touches from the game's controls; both menus stay above it.
  game->overlay.menu->setAsLastSibling();
  buildNoLivesMenu(s, canvas, *game);
  // Over the menus only: their buttons stop reacting while a hand-over runs.
  auto* menuBlocker = ui::picture(s, canvas, "Zaglushka_For_Menu_UI", "white", {}, kFullScreen,
                                  eng::Color{1, 1, 1, 0}, 21);
  menuBlocker->addComponent<eng::BoxCollider>(kFullScreen);
  menuBlocker->setActive(false);
  game->scene.Zaglushka_For_Menu_UI = menuBlocker;
}

void registerAll(eng::Registry& registry) {
  registry.addScreen(kScreenName, buildBreakerGame);
  registerLevelEditor(registry);
  registerTemplates(registry);
}

}  // namespace breaker
