#include "vorovuv/vorovuv_in_game.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/floating_text.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "gamekit/start.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "shell/resolution_band.h"
#include "shell/start_game_controller.h"
#include "sound/sound_controller.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_mino.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv {

namespace {

// Seconds per automatic rise, by speed step 1 to 10.
constexpr std::array<float, 10> kFallSpeedBySpeed = {1.0f, 0.8f,  0.7f, 0.6f,  0.5f,
                                                     0.4f, 0.35f, 0.3f, 0.25f, 0.2f};
constexpr int kTopSpeed = 10;

// Camera half-height, score panel, options buttons and button row by band.
constexpr gamekit::BandLayouts kBandLayouts{
    .tall = {.cameraHalfHeight = 11,
             .liftScorePanel = true,
             .optionsButtonShift = {-24, -23},
             .bottomDrop = 0.9f},
    .veryTall = {.cameraHalfHeight = 12,
                 .liftScorePanel = true,
                 .optionsButtonShift = {-43, -23},
                 .bottomDrop = 1.0f},
    .wide = {.cameraHalfHeight = 10, .optionsButtonShift = {37, 0}},
};

using gamekit::show;

}  // namespace

// ---- creation and first frame ----

void VorovUvInGame::awake() {
  gamekit::findCollaborators(*this, screen());
  gamekit::enterGame(&mode::GameMode::Set_VorovUv_Game_Global_State, /*alwaysMatch3=*/true);
  ChangeResolution();
  gameOver.preStep = [this] {
    if (adController) adController->LoadBannerGameOver_VorovUv();
  };
  gameOver.sign = [this] { return sign_no_more_moves; };
}

void VorovUvInGame::start() {
  VorovUvInGame_bool = true;
  Assign_StartGame_Atributes();
  RestartGame();
  startRoutine(InstatiatePrefabsInStart());
}

void VorovUvInGame::Assign_StartGame_Atributes() {
  createGrid();
  const gamekit::StartAttributes a =
      gamekit::startAttributes(engine(), mode::Variant::VorovUvMatch3);
  bestScoreKey = a.bestScoreKey;
  minoSpritePool_DecreaseCount = 4;
  savePath = a.slot.path();
  saveDateKey = a.slot.dateKey();
  setText(LevelMode_Text, a.label);
}

gamekit::SaveSlot VorovUvInGame::saveSlot() const {
  return {engine(), savePath, saveDateKey};
}

void VorovUvInGame::createGrid() {
  grid.assign(static_cast<size_t>(std::max(gridWidth, 0)),
              std::vector<eng::Ref<eng::Object>>(static_cast<size_t>(std::max(gridHeight, 0))));
}

// ---- restart ----

void VorovUvInGame::RestartGame() {
  engine().time().timeScale = 1;
  isPaused = false;
  gameStarted = false;
  // Every step of the old game ends here (an ending under way too), so no old
  // chain can bring a second piece into the new well.
  gameOver.stop();
  stopAllRoutines();
  chain_ = {};
  chainStep_ = 0;
  clearWell();
  gamekit::clearFeedback(screen(), feedbackWorld_gr.get());
  gamekit::clearFeedback(screen(), feedbackUi_gr.get());
  show(overlay.newBestSign, false);
  show(sign_no_more_moves, false);
  show(overlay.fade, false);
  if (scoreHud) scoreHud->localScale = {1, 1, 1};

  if (shell::StartGameController::LoadGame_bool) {
    shell::StartGameController::LoadGame_bool = false;
    LoadFile();
  } else {
    startFresh();
  }
  setText(hiScoreHud, std::to_string(storedBestScore()));
  show(overlay.blocker, false);
  NewHiScoreSignBool = true;
}

void VorovUvInGame::clearWell() {
  // Removal completes at the end of the frame; until then the old objects must
  // neither move nor write to the grid.
  for (eng::Object* cell : stackCells()) {
    if (auto* m = cell->getComponent<VorovUvMino>()) {
      m->stopAllRoutines();
      m->setEnabled(false);
    }
    screen().destroy(cell);
  }
  for (const auto& group : {tetromino_Falling_gr, tetromino_Preview_gr}) {
    if (!group) continue;
    for (eng::Object* piece : group->children()) {
      if (auto* t = piece->getComponent<VorovUvTetromino>()) {
        t->stopAllRoutines();
        t->setEnabled(false);
      }
      screen().destroy(piece);
    }
  }
  fallingTetromino.reset();
  previewTetromino.reset();
  createGrid();
}

void VorovUvInGame::startFresh() {
  score = 0;
  scoreCount = 0;
  showScore();
  level = 1;
  showLevel();
  speed = 1;
  showSpeed();
  AssignSpeedAttributes();
  startChainStep(SpawnNextTetromino());
}

void VorovUvInGame::startChainStep(eng::Routine r) {
  chain_ = startRoutine(std::move(r));
}

eng::Routine VorovUvInGame::InstatiatePrefabsInStart() {
  co_await eng::nextFrame();
  gamekit::warmUpCopy(screen(), block_glow, {0, 0, 10});
  co_await eng::seconds(0.1);
  gamekit::warmUpCopy(screen(), particleEffect, {0, 0, 10});
}

// ---- texts, level and speed ----

void VorovUvInGame::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  gamekit::setText(obj, text);
}

void VorovUvInGame::showScore() {
  setText(scoreHud, std::to_string(score));
}
void VorovUvInGame::showLevel() {
  setText(levelHud, "LEVEL  " + std::to_string(level));
}
void VorovUvInGame::showSpeed() {
  setText(speedHud, "SPD  " + std::to_string(speed));
}

int32_t VorovUvInGame::storedBestScore() const {
  return gamekit::storedBestScore(engine(), bestScoreKey);
}

void VorovUvInGame::Update_Level_Speed() {
  if (scoreCount < scoreCountMax) return;
  ++level;
  showLevel();
  speed = speed + 1 > kTopSpeed ? 1 : speed + 1;
  showSpeed();
  AssignSpeedAttributes();
  scoreCount -= scoreCountMax;
  ShowLevelUpBanner();
}

void VorovUvInGame::AssignSpeedAttributes() {
  if (speed >= 1 && speed <= kTopSpeed)
    fallSpeed = kFallSpeedBySpeed[static_cast<size_t>(speed - 1)];
}

eng::Routine VorovUvInGame::ScoreScale() {
  return gamekit::scorePulse(scoreHud);
}

void VorovUvInGame::CheckForShowNewHiScoreSign() {
  if (gamekit::newBestDue(NewHiScoreSignBool, storedBestScore(), score))
    startRoutine(ShowNewHiScoreSign());
}

eng::Routine VorovUvInGame::ShowNewHiScoreSign() {
  return gamekit::newBestSign(overlay.newBestSign, soundController);
}

// ---- pause on interruption ----

void VorovUvInGame::onApplicationPause(bool paused) {
  Global_Pause = paused;
  pauseForInterruption();
}

void VorovUvInGame::onApplicationFocus(bool focused) {
  if (focused || !Global_Pause) pauseForInterruption();
}

bool VorovUvInGame::interruptionMayOpenMenu() const {
  // Without a menu there would be no way back, so a missing menu never pauses.
  return VorovUvInGame_bool && overlay.menu;
}

void VorovUvInGame::pauseForInterruption() {
  if (!interruptionMayOpenMenu() || overlay.menu->activeSelf()) return;
  // The system's own events as the screen opens are no player's interruption.
  if (screen().clock() <= 0.2) return;
  engine().time().timeScale = 0;
  isPaused = true;
  overlay.menu->setActive(true);
}

// ---- game over ----

void VorovUvInGame::GameOver() {
  VorovUvInGame_bool = false;  // input, saving and the pending settling steps stop
  gameOver.begin(*this, {overlay.blocker, overlay.fade, soundController, adController, this}, score,
                 saveSlot());
}

// ---- layout ----

void VorovUvInGame::ChangeResolution() {
  const eng::Display& d = engine().display();
  screenWidth = static_cast<float>(d.width);
  screenHeight = static_cast<float>(d.height);
  aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  gamekit::applyBandLayout(shell::resolutionBand(aspectRatio), kBandLayouts, screen().camera(),
                           {scoreUI_gr, overlay.optionsButton, overlay.closeButton, bottom_gr, {}},
                           designedLayout_);
}

void VorovUvInGame::onDisplayChanged() {
  ChangeResolution();
}

// ---- grid ----

eng::Vec3 VorovUvInGame::Round(eng::Vec3 pos) {
  return {static_cast<float>(eng::roundToCell(pos.x)), static_cast<float>(eng::roundToCell(pos.y)),
          pos.z};
}

eng::Object* VorovUvInGame::GetTransformAtGridPosition(eng::Vec3 pos) const {
  if (pos.y < 0) return nullptr;
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
  if (x < 0 || x >= gridWidth || y >= gridHeight || grid.empty()) return nullptr;
  return grid[x][y].get();
}

bool VorovUvInGame::GridIsEmpty(int x, int y) const {
  if (x < 0 || y < 0 || x >= gridWidth || y >= gridHeight || grid.empty()) return false;
  return !grid[x][y];
}

void VorovUvInGame::GridClear(float x, float y) {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  if (cx < 0 || cy < 0 || cx >= gridWidth || cy >= gridHeight || grid.empty()) return;
  grid[cx][cy].reset();
}

void VorovUvInGame::GridAdd(float x, float y, eng::Object* mino) {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  if (cx < 0 || cy < 0 || cx >= gridWidth || cy >= gridHeight || grid.empty()) return;
  grid[cx][cy] = mino;
}

void VorovUvInGame::UpdateGrid(VorovUvTetromino& tetromino) {
  eng::Object* piece = &tetromino.object();
  for (int y = 0; y < gridHeight; ++y)
    for (int x = 0; x < gridWidth; ++x)
      if (eng::Object* c = grid[x][y].get(); c && c->parent() == piece) grid[x][y].reset();
  for (eng::Object* cell : piece->children()) {
    const eng::Vec3 p = Round(cell->position());
    if (p.y < 0) continue;
    GridAdd(p.x, p.y, cell);
    screen().instantiate(block_glow, {p.x, p.y, 0.25f});
  }
}

std::string VorovUvInGame::minoSprite(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= minoSpritePool.size()) return {};
  return minoSpritePool[static_cast<size_t>(index)];
}

void VorovUvInGame::setMinoColor(eng::Object& cell, int32_t index) {
  if (auto* m = cell.getComponent<gamekit::BlockMinoIndex>()) m->minoIndex = index;
  if (auto* s = cell.getComponent<eng::SpriteRenderer>()) s->sprite = minoSprite(index);
}

std::vector<eng::Object*> VorovUvInGame::stackCells() const {
  return eng::liveChildren(tetromino_Pole_gr);
}

eng::Object* VorovUvInGame::createStackCell(int32_t minoIndex, eng::Vec3 position) {
  eng::Object* cell = screen().instantiate(std::string(kPiecePathPrefix) + kStackCellName, position,
                                           0, tetromino_Pole_gr.get());
  if (!cell) return nullptr;
  cell->name = withoutClone(cell->name);
  setMinoColor(*cell, minoIndex);
  const eng::Vec3 r = Round(cell->position());
  GridAdd(r.x, r.y, cell);
  if (auto* m = cell->getComponent<VorovUvMino>()) m->setEnabled(true);
  return cell;
}

// ---- pieces ----

std::string VorovUvInGame::GetRandomTetromino() {
  std::span<const char* const> rows;
  if (mode::GameMode::Global_Classic_Bool)
    rows = classicPieces();
  else if (mode::GameMode::Global_Easy_Bool)
    rows = easyPieces();
  else if (mode::GameMode::Global_Hard_Bool)
    rows = hardPieces();
  else
    return {};
  const int32_t r = engine().random().range(1, static_cast<int32_t>(rows.size()) + 1);
  return std::string(kPiecePathPrefix) + rows[static_cast<size_t>(r - 1)];
}

void VorovUvInGame::GetRandomMinoForTetromino(eng::Object& tetromino) {
  if (!mode::GameMode::Global_Match3_Bool) return;
  const int32_t drawn = static_cast<int32_t>(minoSpritePool.size()) - minoSpritePool_DecreaseCount;
  for (eng::Object* cell : tetromino.children()) {
    spriteIndex = engine().random().range(1, drawn);
    setMinoColor(*cell, spriteIndex);
  }
}

eng::Object* VorovUvInGame::createPiece(const std::string& path, eng::Vec2 position,
                                        eng::Object* parent) {
  if (path.empty()) return nullptr;
  eng::Object* piece = screen().instantiate(path, {position.x, position.y, 0}, 0, parent);
  if (piece) piece->name = withoutClone(piece->name);
  return piece;
}

void VorovUvInGame::RePositionFallingTetromino(bool /*instant*/) {
  if (!fallingTetromino) return;
  Offset2 off{};
  if (!fallingOffset(fallingTetromino->name, off)) return;
  const float z = fallingTetromino->position().z;
  fallingTetromino->setPosition(
      {fallingTetrominoPosition.x + off.x, fallingTetrominoPosition.y + off.y, z});
}

void VorovUvInGame::RePositionPreviewTetromino(bool /*instant*/) {
  if (!previewTetromino) return;
  Offset2 off{};
  if (!previewOffset(previewTetromino->name, off)) return;
  previewTetromino->localPosition = previewTetromino->localPosition + eng::Vec3{off.x, off.y, 0};
}

void VorovUvInGame::ScaleDownPreviewTetromino() {
  if (!previewTetromino) return;
  previewTetromino->localScale = {7, 7, 7};
  for (eng::Object* c : previewTetromino->children()) c->localScale = {0.9f, 0.9f, 0.9f};
}

void VorovUvInGame::ScaleUPPreviewTetromino() {
  if (!previewTetromino) return;
  previewTetromino->localScale = {1, 1, 1};
  for (eng::Object* c : previewTetromino->children()) c->localScale = {1, 1, 1};
}

eng::Routine VorovUvInGame::SpawnNextTetromino() {
  co_await eng::seconds(0.05);
  if (VorovUvInGame_bool) {
    if (gameStarted && previewTetromino) {
      previewTetromino->setParent(tetromino_Falling_gr.get(), true);
      ScaleUPPreviewTetromino();
      fallingTetromino = previewTetromino.get();
      RePositionFallingTetromino(true);
    } else {
      gameStarted = true;
      fallingTetromino =
          createPiece(GetRandomTetromino(), fallingTetrominoPosition, tetromino_Falling_gr.get());
      if (fallingTetromino) GetRandomMinoForTetromino(*fallingTetromino);
      RePositionFallingTetromino(true);
    }
    if (fallingTetromino)
      if (auto* t = fallingTetromino->getComponent<VorovUvTetromino>()) t->setEnabled(true);

    previewTetromino =
        createPiece(GetRandomTetromino(), previewTetrominoPosition, tetromino_Preview_gr.get());
    if (previewTetromino) {
      GetRandomMinoForTetromino(*previewTetromino);
      previewTetromino->localPosition = {0, 0, 0};
      RePositionPreviewTetromino(true);
      ScaleDownPreviewTetromino();
    }
  }
  // The engine frees removed objects itself; there is no further memory to reclaim.
}

// ---- dumps ----

void VorovUvInGame::dumpFields(nlohmann::json& out) const {
  out["score"] = score;
  out["scoreCount"] = scoreCount;
  out["level"] = level;
  out["speed"] = speed;
  out["fallSpeed"] = fallSpeed;
  out["VorovUvInGame_bool"] = VorovUvInGame_bool;
  out["isPaused"] = isPaused;
  out["Global_Pause"] = Global_Pause;
  out["gameStarted"] = gameStarted;
  out["NewHiScoreSignBool"] = NewHiScoreSignBool;
  out["savePath"] = savePath;
  out["stackCells"] = stackCells().size();
  out["fallingTetromino"] = fallingTetromino ? fallingTetromino->name : "";
  out["previewTetromino"] = previewTetromino ? previewTetromino->name : "";
}

}  // namespace vorovuv
