/*
 * Runs the well: it spawns pieces, keeps the grid of cells, counts levels and speed, and handles
 * restart, interruptions and the ending. Control goes from awake to start to RestartGame, which
 * empties the well and either loads a save or starts fresh; a fresh game then spawns its first
 * piece through a delayed routine. At later spawns the preview piece becomes the falling one and a
 * new preview is drawn. The grid holds references indexed [x][y], and pieces and stack cells must
 * be written into it whenever they move or appear. The flag VorovUvInGame_bool gates spawning and
 * the pause menu.
 */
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
#include "layout/resolution_band.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "sound/sound_controller.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_mino.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv {

namespace {

// Seconds per automatic rise, by speed step 1 to 10.
constexpr std::array<float, 10> kFallSpeedBySpeed = {1.0f, 0.8f,  0.7f, 0.6f,  0.5f,
                                                     0.4f, 0.35f, 0.3f, 0.25f, 0.2f};
// Must equal the length of kFallSpeedBySpeed, which is indexed by speed - 1.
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
  // Both hooks read their members when the ending runs, so objects assigned after awake are still
  // picked up.
  gameOver.sign = [this] { return sign_no_more_moves; };
}

// The order matters. RestartGame reads the best-score key set by Assign_StartGame_Atributes, and
// it stops all routines, so the warm-up routine has to be started after it or it would be
// cancelled at once.
void VorovUvInGame::start() {
  flow.VorovUvInGame_bool = true;
  Assign_StartGame_Atributes();
  RestartGame();
  startRoutine(InstatiatePrefabsInStart());
}

void VorovUvInGame::Assign_StartGame_Atributes() {
  createGrid();
  const gamekit::StartAttributes a =
      gamekit::startAttributes(engine(), mode::Variant::VorovUvMatch3);
  save_.bestScoreKey = a.bestScoreKey;
  tuning_.minoSpritePool_DecreaseCount = 4;
  save_.savePath = a.slot.path();
  save_.saveDateKey = a.slot.dateKey();
  setText(hud.LevelMode_Text, a.label);
}

// Built anew on each call from the path and date key that Assign_StartGame_Atributes stores, so it
// is of use only after that has run.
gamekit::SaveSlot VorovUvInGame::saveSlot() const {
  return {engine(), save_.savePath, save_.saveDateKey};
}

// Makes gridWidth columns of gridHeight empty references, so the column index comes first. A
// negative size is clamped to 0, since converting it to size_t would ask for a huge allocation.
void VorovUvInGame::createGrid() {
  well.grid.assign(
      static_cast<size_t>(std::max(well.gridWidth, 0)),
      std::vector<eng::Ref<eng::Object>>(static_cast<size_t>(std::max(well.gridHeight, 0))));
}

// ---- restart ----

void VorovUvInGame::RestartGame() {
  // Undoes pauseForInterruption, which sets the time scale to 0.
  engine().time().timeScale = 1;
  flow.isPaused = false;
  // Makes the next SpawnNextTetromino draw a new falling piece instead of promoting a preview.
  flow.gameStarted = false;
  // Every step of the old game ends here (an ending under way too), so no old
  // chain can bring a second piece into the new well.
  gameOver.stop();
  stopAllRoutines();
  chain_ = {};
  clearWell();
  gamekit::clearFeedback(screen(), hud.feedbackWorld_gr.get());
  gamekit::clearFeedback(screen(), hud.feedbackUi_gr.get());
  show(overlay.newBestSign, false);
  show(sign_no_more_moves, false);
  show(overlay.fade, false);
  if (hud.scoreHud) hud.scoreHud->localScale = {1, 1, 1};

  if (mode::LoadGame_bool) {
    // The load request works once: clearing it here means that a later restart begins a fresh game
    // unless loading is asked for again.
    mode::LoadGame_bool = false;
    LoadFile();
  } else {
    startFresh();
  }
  setText(hud.hiScoreHud, std::to_string(storedBestScore()));
  show(overlay.blocker, false);
  flow.NewHiScoreSignBool = true;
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
  for (const auto& group : {well.tetromino_Falling_gr, well.tetromino_Preview_gr}) {
    if (!group) continue;
    for (eng::Object* piece : group->children()) {
      if (auto* t = piece->getComponent<VorovUvTetromino>()) {
        t->stopAllRoutines();
        t->setEnabled(false);
      }
      screen().destroy(piece);
    }
  }
  // The removed objects last until the frame ends, so the references are dropped by hand;
  // otherwise the next spawn could take the old preview for a live one. The new grid likewise
  // forgets the old cells.
  well.fallingTetromino.reset();
  well.previewTetromino.reset();
  createGrid();
}

void VorovUvInGame::startFresh() {
  progress.score = 0;
  progress.scoreCount = 0;
  showScore();
  progress.level = 1;
  showLevel();
  progress.speed = 1;
  showSpeed();
  // Has to follow the assignment of speed, because it derives fallSpeed from it: speed 1 gives 1.0
  // second per rise.
  AssignSpeedAttributes();
  startChainStep(SpawnNextTetromino());
}

// Keeps the handle of the latest step in chain_, which RestartGame clears after stopping the
// routines.
void VorovUvInGame::startChainStep(eng::Routine r) {
  chain_.routine = startRoutine(std::move(r));
}

// Waits one frame, copies the glow, then copies the burst 0.1 seconds later, so the two warm-up
// copies do not fall into the opening frame together.
eng::Routine VorovUvInGame::InstatiatePrefabsInStart() {
  co_await eng::nextFrame();
  gamekit::warmUpCopy(screen(), look.block_glow, {0, 0, 10});
  co_await eng::seconds(0.1);
  gamekit::warmUpCopy(screen(), look.particleEffect, {0, 0, 10});
}

// ---- texts, level and speed ----

void VorovUvInGame::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  // The namespace is needed: a bare setText would find this member and call itself without end.
  gamekit::setText(obj, text);
}

void VorovUvInGame::showScore() {
  setText(hud.scoreHud, std::to_string(progress.score));
}
void VorovUvInGame::showLevel() {
  setText(hud.levelHud, "LEVEL  " + std::to_string(progress.level));
}
void VorovUvInGame::showSpeed() {
  setText(hud.speedHud, "SPD  " + std::to_string(progress.speed));
}

int32_t VorovUvInGame::storedBestScore() const {
  return gamekit::storedBestScore(engine(), save_.bestScoreKey);
}

// Raises at most one level per call and carries the surplus over. With a scoreCountMax of 100, a
// count of 130 gives one level and leaves 30, while 230 leaves 130 and the next call raises the
// level again.
void VorovUvInGame::Update_Level_Speed() {
  if (progress.scoreCount < tuning_.scoreCountMax) return;
  ++progress.level;
  showLevel();
  // Speed wraps round while the level keeps growing: from level 10 at speed 10 the next step is
  // level 11 at speed 1.
  progress.speed = progress.speed + 1 > kTopSpeed ? 1 : progress.speed + 1;
  showSpeed();
  AssignSpeedAttributes();
  progress.scoreCount -= tuning_.scoreCountMax;
  ShowLevelUpBanner();
}

// A speed outside 1 to 10 leaves fallSpeed as it was instead of reading past the table. Speed 3
// reads entry 2, which is 0.7 seconds.
void VorovUvInGame::AssignSpeedAttributes() {
  if (progress.speed >= 1 && progress.speed <= kTopSpeed)
    progress.fallSpeed = kFallSpeedBySpeed[static_cast<size_t>(progress.speed - 1)];
}

eng::Routine VorovUvInGame::ScoreScale() {
  return gamekit::scorePulse(hud.scoreHud);
}

void VorovUvInGame::CheckForShowNewHiScoreSign() {
  if (gamekit::newBestDue(flow.NewHiScoreSignBool, storedBestScore(), progress.score))
    startRoutine(ShowNewHiScoreSign());
}

eng::Routine VorovUvInGame::ShowNewHiScoreSign() {
  return gamekit::newBestSign(overlay.newBestSign, soundController);
}

// ---- pause on interruption ----

void VorovUvInGame::onApplicationPause(bool paused) {
  // Stored before the call below and read by onApplicationFocus. Resuming also goes through
  // pauseForInterruption, which does nothing if the menu is already open.
  flow.Global_Pause = paused;
  pauseForInterruption();
}

void VorovUvInGame::onApplicationFocus(bool focused) {
  // Losing focus while the application is already paused is skipped, as the pause event has dealt
  // with it. Gaining focus goes through in either case.
  if (focused || !flow.Global_Pause) pauseForInterruption();
}

bool VorovUvInGame::interruptionMayOpenMenu() const {
  // Without a menu there would be no way back, so a missing menu never pauses.
  return flow.VorovUvInGame_bool && overlay.menu;
}

void VorovUvInGame::pauseForInterruption() {
  // interruptionMayOpenMenu comes first because it proves that the menu exists before activeSelf
  // is called on it.
  if (!interruptionMayOpenMenu() || overlay.menu->activeSelf()) return;
  // The system's own events as the screen opens are no player's interruption.
  if (screen().clock() <= 0.2) return;
  engine().time().timeScale = 0;
  flow.isPaused = true;
  overlay.menu->setActive(true);
}

// ---- game over ----

void VorovUvInGame::GameOver() {
  flow.VorovUvInGame_bool = false;  // input, saving and the pending settling steps stop
  // Uses the preStep and sign hooks set in awake. The score and save slot are passed as they stand
  // at this moment.
  gameOver.begin(*this, {overlay.blocker, overlay.fade, soundController, adController, this},
                 progress.score, saveSlot());
}

// ---- layout ----

void VorovUvInGame::ChangeResolution() {
  const eng::Display& d = engine().display();
  const float screenWidth = static_cast<float>(d.width);
  const float screenHeight = static_cast<float>(d.height);
  // Width over height, so portrait screens are below 1: 540 by 960 gives 0.5625. A height of 0
  // counts as square to avoid dividing by zero.
  const float aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  gamekit::applyBandLayout(
      layout::resolutionBand(aspectRatio), kBandLayouts, screen().camera(),
      {hud.scoreUI_gr, overlay.optionsButton, overlay.closeButton, hud.bottom_gr, {}},
      designedLayout_);
}

void VorovUvInGame::onDisplayChanged() {
  ChangeResolution();
}

// ---- grid ----

eng::Vec3 VorovUvInGame::Round(eng::Vec3 pos) {
  // Only x and y snap to cells; z is kept as given.
  return {static_cast<float>(eng::roundToCell(pos.x)), static_cast<float>(eng::roundToCell(pos.y)),
          pos.z};
}

// Returns nullptr both for an empty cell and for a place off the well, so it cannot tell the two
// apart; GridIsEmpty can confirm that a cell is free.
eng::Object* VorovUvInGame::GetTransformAtGridPosition(eng::Vec3 pos) const {
  // Tested before the cast, because a cast truncates toward zero: -0.5 would become 0 and read the
  // bottom row.
  if (pos.y < 0) return nullptr;
  const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
  if (x < 0 || x >= well.gridWidth || y >= well.gridHeight || well.grid.empty()) return nullptr;
  return well.grid[x][y].get();
}

// Places outside the well count as not empty, so walls, floor and ceiling block just as an
// occupied cell does.
bool VorovUvInGame::GridIsEmpty(int x, int y) const {
  if (x < 0 || y < 0 || x >= well.gridWidth || y >= well.gridHeight || well.grid.empty())
    return false;
  return !well.grid[x][y];
}

// Coordinates are truncated, not rounded, so 2.99 means column 2; pass values that went through
// Round. Positions off the well are ignored.
void VorovUvInGame::GridClear(float x, float y) {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  if (cx < 0 || cy < 0 || cx >= well.gridWidth || cy >= well.gridHeight || well.grid.empty())
    return;
  well.grid[cx][cy].reset();
}

void VorovUvInGame::GridAdd(float x, float y, eng::Object* mino) {
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  if (cx < 0 || cy < 0 || cx >= well.gridWidth || cy >= well.gridHeight || well.grid.empty())
    return;
  // Replaces whatever reference was there without a check, so the caller must know that the cell
  // is free or its own.
  well.grid[cx][cy] = mino;
}

// Moves a piece's entries in two passes. The first scans the whole grid for cells whose parent is
// this piece, as their former places are not remembered; the second writes the new places.
// Clearing has to finish first, or a cell moving into a place its neighbour has just left could be
// wiped again.
void VorovUvInGame::UpdateGrid(VorovUvTetromino& tetromino) {
  eng::Object* piece = &tetromino.object();
  for (int y = 0; y < well.gridHeight; ++y)
    for (int x = 0; x < well.gridWidth; ++x)
      if (eng::Object* c = well.grid[x][y].get(); c && c->parent() == piece)
        well.grid[x][y].reset();
  for (eng::Object* cell : piece->children()) {
    const eng::Vec3 p = Round(cell->position());
    // A cell still below the well, for example on row -1, gets neither a grid entry nor a glow
    // mark.
    if (p.y < 0) continue;
    GridAdd(p.x, p.y, cell);
    screen().instantiate(look.block_glow, {p.x, p.y, 0.25f});
  }
}

// An index outside the picture pool yields an empty name rather than an out-of-range read.
std::string VorovUvInGame::minoSprite(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= look.minoSpritePool.size()) return {};
  return look.minoSpritePool[static_cast<size_t>(index)];
}

// Changes the stored index and the picture together, so that the colour the game compares and the
// one on screen agree.
void VorovUvInGame::setMinoColor(eng::Object& cell, int32_t index) {
  if (auto* m = cell.getComponent<gamekit::BlockMinoIndex>()) m->minoIndex = index;
  if (auto* s = cell.getComponent<eng::SpriteRenderer>()) s->sprite = minoSprite(index);
}

std::vector<eng::Object*> VorovUvInGame::stackCells() const {
  return eng::liveChildren(well.tetromino_Pole_gr);
}

eng::Object* VorovUvInGame::createStackCell(int32_t minoIndex, eng::Vec3 position) {
  eng::Object* cell = screen().instantiate(std::string(kPiecePathPrefix) + kStackCellName, position,
                                           0, well.tetromino_Pole_gr.get());
  if (!cell) return nullptr;
  cell->name = withoutClone(cell->name);
  setMinoColor(*cell, minoIndex);
  const eng::Vec3 r = Round(cell->position());
  GridAdd(r.x, r.y, cell);
  // The template has this component switched off; it is enabled last, when the cell already has
  // its colour and its place in the grid.
  if (auto* m = cell->getComponent<VorovUvMino>()) m->setEnabled(true);
  return cell;
}

// ---- pieces ----

std::string VorovUvInGame::GetRandomTetromino() {
  mode::Difficulty d;
  // Without a known difficulty the path is empty, which createPiece turns into a null piece.
  if (!mode::currentDifficulty(d)) return {};
  const std::span<const char* const> rows = d == mode::Difficulty::Classic ? classicPieces()
                                            : d == mode::Difficulty::Easy  ? easyPieces()
                                                                           : hardPieces();
  // The upper bound is exclusive. Classic has 10 rows, so the draw is range(1, 11), giving 1 to 10
  // and, after subtracting 1, indices 0 to 9.
  const int32_t r = engine().random().range(1, static_cast<int32_t>(rows.size()) + 1);
  return std::string(kPiecePathPrefix) + rows[static_cast<size_t>(r - 1)];
}

void VorovUvInGame::GetRandomMinoForTetromino(eng::Object& tetromino) {
  if (!mode::GameMode::Global_Match3_Bool) return;
  // Leaves the last pictures of the pool out of the draw. With 9 pictures and a decrease of 4 this
  // is 5, and range(1, 5) picks 1 to 4, so picture 0 is not drawn either.
  const int32_t drawn =
      static_cast<int32_t>(look.minoSpritePool.size()) - tuning_.minoSpritePool_DecreaseCount;
  for (eng::Object* cell : tetromino.children()) {
    const int32_t spriteIndex = engine().random().range(1, drawn);
    setMinoColor(*cell, spriteIndex);
  }
}

eng::Object* VorovUvInGame::createPiece(const std::string& path, eng::Vec2 position,
                                        eng::Object* parent) {
  if (path.empty()) return nullptr;
  eng::Object* piece = screen().instantiate(path, {position.x, position.y, 0}, 0, parent);
  // The offset tables are searched by plain template name, so a leftover "(Clone)" would make the
  // lookups fail.
  if (piece) piece->name = withoutClone(piece->name);
  return piece;
}

// Computes the place from the base spawn position, so a repeated call changes nothing. BL_Tet_O
// has cells from -1 to 0 on both axes; its offset of (1, 1) puts its lowest row on the base row.
void VorovUvInGame::RePositionFallingTetromino(bool /*instant*/) {
  if (!well.fallingTetromino) return;
  Offset2 off{};
  if (!fallingOffset(well.fallingTetromino->name, off)) return;
  const float z = well.fallingTetromino->position().z;
  well.fallingTetromino->setPosition(
      {tuning_.fallingTetrominoPosition.x + off.x, tuning_.fallingTetrominoPosition.y + off.y, z});
}

void VorovUvInGame::RePositionPreviewTetromino(bool /*instant*/) {
  if (!well.previewTetromino) return;
  Offset2 off{};
  if (!previewOffset(well.previewTetromino->name, off)) return;
  well.previewTetromino->localPosition =
      well.previewTetromino->localPosition + eng::Vec3{off.x, off.y, 0};
}

void VorovUvInGame::ScaleDownPreviewTetromino() {
  if (!well.previewTetromino) return;
  well.previewTetromino->localScale = {7, 7, 7};
  // Shrinks the cells inside the enlarged piece: each is 6.3 units wide on a pitch of 7, which
  // leaves thin gaps between them.
  for (eng::Object* c : well.previewTetromino->children()) c->localScale = {0.9f, 0.9f, 0.9f};
}

// Undoes both scales of ScaleDownPreviewTetromino, since a piece in the well needs cells exactly
// one unit apart.
void VorovUvInGame::ScaleUPPreviewTetromino() {
  if (!well.previewTetromino) return;
  well.previewTetromino->localScale = {1, 1, 1};
  for (eng::Object* c : well.previewTetromino->children()) c->localScale = {1, 1, 1};
}

eng::Routine VorovUvInGame::SpawnNextTetromino() {
  co_await eng::seconds(0.05);
  // Checked after the wait, so a game that ended in the meantime gets no new piece.
  if (flow.VorovUvInGame_bool) {
    // The first spawn of a game has no preview to promote, and a preview that could not be created
    // also leads to the other branch.
    if (flow.gameStarted && well.previewTetromino) {
      well.previewTetromino->setParent(well.tetromino_Falling_gr.get(), true);
      ScaleUPPreviewTetromino();
      well.fallingTetromino = well.previewTetromino.get();
      RePositionFallingTetromino(true);
    } else {
      flow.gameStarted = true;
      well.fallingTetromino = createPiece(GetRandomTetromino(), tuning_.fallingTetrominoPosition,
                                          well.tetromino_Falling_gr.get());
      if (well.fallingTetromino) GetRandomMinoForTetromino(*well.fallingTetromino);
      RePositionFallingTetromino(true);
    }
    if (well.fallingTetromino)
      if (auto* t = well.fallingTetromino->getComponent<VorovUvTetromino>()) t->setEnabled(true);

    // Follows the enabling above without a wait, so no frame passes between a new falling piece
    // and its preview.
    well.previewTetromino = createPiece(GetRandomTetromino(), tuning_.previewTetrominoPosition,
                                        well.tetromino_Preview_gr.get());
    if (well.previewTetromino) {
      GetRandomMinoForTetromino(*well.previewTetromino);
      // Puts the piece on its group's origin, which replaces the position passed to createPiece
      // and gives RePositionPreviewTetromino a known start.
      well.previewTetromino->localPosition = {0, 0, 0};
      RePositionPreviewTetromino(true);
      ScaleDownPreviewTetromino();
    }
  }
  // The engine frees removed objects itself; there is no further memory to reclaim.
}

// ---- dumps ----

void VorovUvInGame::dumpFields(nlohmann::json& out) const {
  out["score"] = progress.score;
  out["scoreCount"] = progress.scoreCount;
  out["level"] = progress.level;
  out["speed"] = progress.speed;
  out["fallSpeed"] = progress.fallSpeed;
  out["VorovUvInGame_bool"] = flow.VorovUvInGame_bool;
  out["isPaused"] = flow.isPaused;
  out["Global_Pause"] = flow.Global_Pause;
  out["gameStarted"] = flow.gameStarted;
  out["NewHiScoreSignBool"] = flow.NewHiScoreSignBool;
  out["savePath"] = save_.savePath;
  out["stackCells"] = stackCells().size();
  // The reference can be empty, as after clearWell and until the first spawn, and is then written
  // as an empty name.
  out["fallingTetromino"] = well.fallingTetromino ? well.fallingTetromino->name : "";
  out["previewTetromino"] = well.previewTetromino ? well.previewTetromino->name : "";
}

}  // namespace vorovuv
