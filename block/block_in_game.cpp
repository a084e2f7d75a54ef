#include "block/block_in_game.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "block/block_tetromino.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "gamekit/start.h"
#include "layout/resolution_band.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "sound/sound_controller.h"

namespace block {

namespace {

// App pauses and focus changes this soon after the screen opened are ignored.
constexpr double kInterruptionGraceSeconds = 1.1;
constexpr int32_t kMovesBeforeBanner = 5;
// An offered piece above this world y is not resting in its slot row.
constexpr float kSlotRowTop = -0.1f;
constexpr size_t kSlotCount = 3;

// Start value of a new bomb by difficulty: Classic, Easy, Hard.
constexpr int32_t kBombStartValue[3] = {10, 12, 10};

// Camera half-height, score panel, options buttons and slot tray by band.
constexpr gamekit::BandLayouts kBandLayouts{
    .tall = {.cameraHalfHeight = 11,
             .liftScorePanel = true,
             .optionsButtonShift = {-24, -23},
             .bottomDrop = 0.55f},
    .veryTall = {.cameraHalfHeight = 12,
                 .liftScorePanel = true,
                 .optionsButtonShift = {-43, -23},
                 .bottomDrop = 1.25f},
    .wide = {.cameraHalfHeight = 10, .optionsButtonShift = {37, 0}},
};
// World y of the slot row in the two taller bands, following the tray down.
constexpr float kTallSlotsY = -3.75f;
constexpr float kVeryTallSlotsY = -4.45f;

using gamekit::show;

}  // namespace

// ---- creation and first frame ----

void BlockInGame::awake() {
  gamekit::findCollaborators(*this, screen());
  if (hud.ramkaGlow) glow_ = hud.ramkaGlow->getComponent<eng::Animator>();
  gamekit::enterGame(&mode::GameMode::Set_Block_Game_Global_State);
  ChangeResolution();
  gameOver.preStep = [this] {
    if (!adController) return;
    adController->DestroyBannerV_Block();
    adController->LoadBannerGameOver_Block();
  };
  // The sign of the reason the game ended; both reasons clear once it is gone.
  gameOver.sign = [this] {
    if (flow.GameOver_No_More_Moves_Bool) return sign_no_more_moves;
    if (flow.GameOver_Bomb_Blow_Bool) return sign_bomb_blow;
    return eng::Ref<eng::Object>();
  };
  gameOver.afterSign = [this] {
    flow.GameOver_No_More_Moves_Bool = false;
    flow.GameOver_Bomb_Blow_Bool = false;
  };
}

void BlockInGame::start() {
  flow.BlockInGame_bool = true;
  Assign_StartGame_Atributes();
  startRoutine(LoadBannerBlock());
  RestartGame();
  startRoutine(InstatiatePrefabsInStart());
}

eng::Routine BlockInGame::LoadBannerBlock() {
  co_await eng::seconds(1);
  if (adController) adController->LoadBannerV_Block();
}

eng::Routine BlockInGame::InstatiatePrefabsInStart() {
  // Behind the board's plane, out of sight: the first real copies then cost nothing extra.
  co_await eng::nextFrame();
  gamekit::warmUpCopy(screen(), look.block_glow, {0, 0, 10});
  co_await eng::seconds(0.1);
  gamekit::warmUpCopy(screen(), look.particleEffect, {0, 0, 10});
}

void BlockInGame::Assign_StartGame_Atributes() {
  if (mode::GameMode::Global_Block_Game_Bool) {
    const mode::Variant v = mode::GameMode::Global_Match3_Bool ? mode::Variant::BlockMatch3
                            : mode::GameMode::Global_Block_Bomb_Game_Bool ? mode::Variant::BlockBomb
                                                                          : mode::Variant::Block;
    const gamekit::StartAttributes a = gamekit::startAttributes(engine(), v);
    save_.settings_HiScore_String = a.bestScoreKey;
    save_.savePath = a.slot.path();
    save_.settings_FileDate_String = a.slot.dateKey();
    setText(hud.LevelMode_Text, a.label);
    if (v == mode::Variant::BlockBomb)
      bombGame.bomb_start_CountDownValue = kBombStartValue[static_cast<size_t>(a.difficulty)];
  }
  createGrid();
  engine().settings().setInt(mode::keys::ScoreTmp, 0);
}

gamekit::SaveSlot BlockInGame::saveSlot() const {
  return {engine(), save_.savePath, save_.settings_FileDate_String};
}

// ---- restart ----

void BlockInGame::startGameRoutine(eng::Routine r) {
  std::erase_if(gameRoutines_, [](const eng::RoutineHandle& h) { return !h.running(); });
  gameRoutines_.push_back(startRoutine(std::move(r)));
}

void BlockInGame::clearBoard() {
  // Nothing of the old game may act on the new board: its sweeps, removals,
  // counts, refills, bombs and an ending under way stop here, with what they
  // would have reset.
  gameOver.stop();
  for (auto& h : gameRoutines_) h.stop();
  gameRoutines_.clear();
  for (eng::Object* o : boardCells()) screen().destroy(o);
  for (eng::Object* o : offeredPieces()) {
    if (auto* t = o->getComponent<BlockTetromino>()) t->setEnabled(false);
    screen().destroy(o);
  }
  for (eng::Object* o : bombs()) screen().destroy(o);
  createGrid();
  offer.SpawnTetromino_01.reset();
  offer.SpawnTetromino_02.reset();
  offer.SpawnTetromino_03.reset();
  board.IsFullRowAtBool = board.IsFullStolbAtBool = flow.IsFindWhatToDelete = false;
  DelCount = 0;
  board.numberOfRowsThisTurn = 0;
  if (glow_) glow_->setBool("glow_bool", false);
  if (hud.scoreHud) hud.scoreHud->localScale = {1, 1, 1};
  show(overlay.newBestSign, false);
}

void BlockInGame::RestartGame() {
  offer.movesCount = 1;
  bombGame.movesCountForBomb = 0;
  clearBoard();
  if (mode::LoadGame_bool) {
    mode::LoadGame_bool = false;
    LoadFile();
  } else {
    startFresh();
  }
  showScore();
  setText(hud.hiScoreHud, std::to_string(storedBestScore()));
  show(overlay.blocker, false);
  flow.NewHiScoreSignBool = true;
}

void BlockInGame::startFresh() {
  progress.score = 0;
  SpawnTetromino();
}

// ---- score and signs ----

void BlockInGame::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  gamekit::setText(obj, text);
}

void BlockInGame::showScore() {
  setText(hud.scoreHud, std::to_string(progress.score));
}

int32_t BlockInGame::storedBestScore() const {
  return gamekit::storedBestScore(engine(), save_.settings_HiScore_String);
}

void BlockInGame::playSound(void (sound::SoundController::*play)()) {
  gamekit::playSound(soundController, play);
}

void BlockInGame::CheckForShowNewHiScoreSign() {
  if (gamekit::newBestDue(flow.NewHiScoreSignBool, storedBestScore(), progress.score))
    startGameRoutine(ShowNewHiScoreSign());
}

eng::Routine BlockInGame::ShowNewHiScoreSign() {
  return gamekit::newBestSign(overlay.newBestSign, soundController);
}

// ---- end of the game ----

void BlockInGame::CheckIsGameOver() {
  // Several sweeps may each end in a count; only the first that finds the
  // game lost starts the sequence, and none touches the blocker afterwards.
  if (!flow.BlockInGame_bool || flow.GameOver_Bomb_Blow_Bool) return;
  if (offer.movesCount == 0) {
    show(overlay.blocker, true);
    flow.GameOver_No_More_Moves_Bool = true;
    GameOver_Coroutine();
  } else {
    show(overlay.blocker, false);
  }
}

void BlockInGame::StartGameOverBomb() {
  if (!flow.BlockInGame_bool) return;
  flow.GameOver_Bomb_Blow_Bool = true;
  show(overlay.blocker, true);
  GameOver_Coroutine();
}

void BlockInGame::GameOver_Coroutine() {
  flow.BlockInGame_bool = false;
  CancelDrags();  // a finger still down must not place a piece after the end
  adController->HideBannerV();
  gameOver.begin(*this, {overlay.blocker, overlay.fade, soundController, adController, this},
                 progress.score, saveSlot());
}

// ---- interruptions and banners ----

bool BlockInGame::menuShown() const {
  return overlay.menu && overlay.menu->activeSelf();
}

void BlockInGame::onApplicationPause(bool paused) {
  if (!paused) {
    flow.Global_Pause = false;
    return;
  }
  CancelDrags();
  flow.Global_Pause = true;
  if (screen().clock() > kInterruptionGraceSeconds && flow.BlockInGame_bool) {
    SaveFile();
    if (!menuShown()) adController->HideBannerV();
  }
}

void BlockInGame::onApplicationFocus(bool focused) {
  if (!focused) CancelDrags();  // the release may never come back to us
  if (screen().clock() <= kInterruptionGraceSeconds || !flow.BlockInGame_bool) return;
  if (!focused) {
    if (flow.Global_Pause) return;
    SaveFile();
    if (!menuShown()) adController->HideBannerV();
  } else if (offer.movesCount > kMovesBeforeBanner && !menuShown()) {
    startRoutine(ShowBannerBlock_coroutine());
  }
}

void BlockInGame::ShowBannerBlock_With_Coroutine() {
  startRoutine(ShowBannerBlock_coroutine());
}

eng::Routine BlockInGame::ShowBannerBlock_coroutine() {
  co_await eng::seconds(0.3);
  if (!menuShown() && adController) adController->ShowBannerV();
}

eng::Routine BlockInGame::MemoryCleanUp() {
  // Removed objects are freed by the engine as they go; there is nothing
  // further to reclaim.
  co_await eng::seconds(0.01);
}

// ---- repairs ----

eng::Routine BlockInGame::Check_For_Error_Minos_Coroutine() {
  co_await eng::nextFrame();
  const float w = static_cast<float>(board.gridWidth), h = static_cast<float>(board.gridHeight);
  for (eng::Object* cell : boardCells()) {
    const eng::Vec3 p = cell->position();
    if (p.x <= -0.5f || p.x >= w + 0.5f || p.y <= -0.5f || p.y >= h + 0.5f) {
      screen().destroy(cell);
      continue;
    }
    if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h) continue;
    // A cell the grid cannot hold (it rounds off the board) or does not know.
    const eng::Vec2 r = Round(p.xy());
    if (!CheckIsInsideGrid(r) || GetTransformAtGridPosition(r) != cell) screen().destroy(cell);
  }
}

eng::Routine BlockInGame::Check_For_Error_Spawn_Instances_Coroutine() {
  co_await eng::seconds(0.15);
  if (!flow.BlockInGame_bool) co_return;
  const std::vector<eng::Object*> pieces = offeredPieces();
  if (pieces.size() > kSlotCount) {
    engine().log().info("123");
    for (eng::Object* p : pieces) screen().destroy(p);
    offer.SpawnTetromino_01.reset();
    offer.SpawnTetromino_02.reset();
    offer.SpawnTetromino_03.reset();
    SpawnTetromino();
    co_return;
  }
  for (eng::Object* p : pieces) {
    // A piece the player holds is lifted above the row on purpose, and one
    // gliding home is on its way back to it.
    const auto* t = p->getComponent<BlockTetromino>();
    if (p->position().y > kSlotRowTop && !(t && (t->held() || t->gliding()))) screen().destroy(p);
  }
}

// ---- layout ----

void BlockInGame::ChangeResolution() {
  const eng::Display& d = engine().display();
  const float screenWidth = static_cast<float>(d.width);
  const float screenHeight = static_cast<float>(d.height);
  const float aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  const layout::ResolutionBand band = layout::resolutionBand(aspectRatio);
  gamekit::applyBandLayout(
      band, kBandLayouts, screen().camera(),
      {hud.scoreUI_gr, overlay.optionsButton, overlay.closeButton, hud.bottom_gr, {}},
      designedLayout_);
  // The slot row goes down with the tray in the taller bands.
  if (!designedSlotsY_) designedSlotsY_ = offer.SpawnTetrominoPosition_01.y;
  float y = *designedSlotsY_;
  if (band == layout::ResolutionBand::Tall) y = kTallSlotsY;
  if (band == layout::ResolutionBand::VeryTall) y = kVeryTallSlotsY;
  offer.SpawnTetrominoPosition_01.y = offer.SpawnTetrominoPosition_02.y =
      offer.SpawnTetrominoPosition_03.y = y;
}

void BlockInGame::onDisplayChanged() {
  const float before = offer.SpawnTetrominoPosition_01.y;
  ChangeResolution();
  // Offered pieces keep their place in the tray as it moves.
  const float dy = offer.SpawnTetrominoPosition_01.y - before;
  if (dy != 0)
    for (eng::Object* p : offeredPieces())
      if (auto* t = p->getComponent<BlockTetromino>()) t->moveHome(dy);
}

void BlockInGame::CancelDrags() {
  for (eng::Object* p : offeredPieces())
    if (auto* t = p->getComponent<BlockTetromino>()) t->CancelDrag();
}

// ---- options menu ----

void BlockInGame::Options_Menu_Open() {
  CancelDrags();  // nothing is placed behind the menu
  adController->HideBannerV();
  show(overlay.menu, true);
}

void BlockInGame::Options_Menu_Close() {
  show(overlay.menu, false);
  ShowBannerBlock_With_Coroutine();
}

void BlockInGame::Options_Menu_Home() {
  adController->DestroyBannerV_Block();
  SaveFile();
  engine().loadScreen("MainMenu");
}

void BlockInGame::Options_Menu_Retry() {
  show(overlay.menu, false);
  RestartGame();
  ShowBannerBlock_With_Coroutine();
}

// ---- scene views and dumps ----

std::vector<eng::Object*> BlockInGame::boardCells() const {
  return eng::liveChildren(board.tetromino_Pole_gr);
}
std::vector<eng::Object*> BlockInGame::offeredPieces() const {
  return eng::liveChildren(offer.tetromino_Spawn_gr);
}
std::vector<eng::Object*> BlockInGame::bombs() const {
  return eng::liveChildren(bombGame.canvas_bomb_pole_gr);
}

void BlockInGame::dumpFields(nlohmann::json& out) const {
  out["score"] = progress.score;
  out["movesCount"] = offer.movesCount;
  out["movesCountForBomb"] = bombGame.movesCountForBomb;
  out["bomb_start_CountDownValue"] = bombGame.bomb_start_CountDownValue;
  out["BlockInGame_bool"] = flow.BlockInGame_bool;
  out["Global_Pause"] = flow.Global_Pause;
  out["NewHiScoreSignBool"] = flow.NewHiScoreSignBool;
  out["GameOver_No_More_Moves_Bool"] = flow.GameOver_No_More_Moves_Bool;
  out["GameOver_Bomb_Blow_Bool"] = flow.GameOver_Bomb_Blow_Bool;
  out["IsFindWhatToDelete"] = flow.IsFindWhatToDelete;
  out["N"] = offer.N;
  out["savePath"] = save_.savePath;
  out["boardCells"] = boardCells().size();
  out["offeredPieces"] = offeredPieces().size();
  out["bombs"] = bombs().size();
  auto slot = [](const eng::Ref<eng::Object>& s) { return s ? s->name : std::string(); };
  out["SpawnTetromino_01"] = slot(offer.SpawnTetromino_01);
  out["SpawnTetromino_02"] = slot(offer.SpawnTetromino_02);
  out["SpawnTetromino_03"] = slot(offer.SpawnTetromino_03);
}

}  // namespace block
