#include "block/block_in_game.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "block/block_tetromino.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "screens/game_kit.h"
#include "shell/resolution_band.h"
#include "shell/start_game_controller.h"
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
constexpr screens::game::BandLayouts kBandLayouts{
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

void show(const eng::Ref<eng::Object>& obj, bool on) {
  if (obj) obj->setActive(on);
}

std::vector<eng::Object*> liveChildren(const eng::Ref<eng::Object>& group) {
  std::vector<eng::Object*> out;
  if (!group) return out;
  for (eng::Object* c : group->children())
    if (!c->destroyed()) out.push_back(c);
  return out;
}

}  // namespace

// ---- creation and first frame ----

void BlockInGame::awake() {
  adController = screen().findComponent<ads::AdController>();
  gameMode = screen().findComponent<mode::GameMode>();
  soundController = screen().findComponent<sound::SoundController>();
  if (ramkaGlow) glow = ramkaGlow->getComponent<eng::Animator>();
  mode::GameMode::Set_Block_Game_Global_State();
  mode::GameMode::Check_Error_Game_Mode_Classic_Easy_Hard();
  ChangeResolution();
}

void BlockInGame::start() {
  BlockInGame_bool = true;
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
  screen().instantiate(block_glow, {0, 0, 10});
  co_await eng::seconds(0.1);
  screen().instantiate(particleEffect, {0, 0, 10});
}

void BlockInGame::Assign_StartGame_Atributes() {
  if (mode::GameMode::Global_Block_Game_Bool) {
    const mode::Variant v = mode::GameMode::Global_Match3_Bool ? mode::Variant::BlockMatch3
                            : mode::GameMode::Global_Block_Bomb_Game_Bool ? mode::Variant::BlockBomb
                                                                          : mode::Variant::Block;
    mode::Difficulty d = mode::Difficulty::Classic;
    mode::currentDifficulty(d);
    const auto& info = mode::variantInfo(v);
    const auto i = static_cast<size_t>(d);
    settings_HiScore_String = info.bestScoreKey;
    savePath = engine().data().path(info.saveFile[i]);
    settings_FileDate_String = info.saveDateKey[i];
    setText(LevelMode_Text, mode::difficultyLabel(d));
    if (v == mode::Variant::BlockBomb) bomb_start_CountDownValue = kBombStartValue[i];
  }
  createGrid();
  engine().settings().setInt(mode::keys::ScoreTmp, 0);
}

// ---- restart ----

void BlockInGame::startGameRoutine(eng::Routine r) {
  std::erase_if(gameRoutines_, [](const eng::RoutineHandle& h) { return !h.running(); });
  gameRoutines_.push_back(startRoutine(std::move(r)));
}

void BlockInGame::clearBoard() {
  // Nothing of the old game may act on the new board: its sweeps, removals,
  // counts, refills and bombs end here, with what they would have reset.
  for (auto& h : gameRoutines_) h.stop();
  gameRoutines_.clear();
  for (eng::Object* o : boardCells()) screen().destroy(o);
  for (eng::Object* o : offeredPieces()) {
    if (auto* t = o->getComponent<BlockTetromino>()) t->setEnabled(false);
    screen().destroy(o);
  }
  for (eng::Object* o : bombs()) screen().destroy(o);
  createGrid();
  SpawnTetromino_01.reset();
  SpawnTetromino_02.reset();
  SpawnTetromino_03.reset();
  IsFullRowAtBool = IsFullStolbAtBool = IsFindWhatToDelete = false;
  DelCount = 0;
  numberOfRowsThisTurn = 0;
  if (glow) glow->setBool("glow_bool", false);
  if (scoreHud) scoreHud->localScale = {1, 1, 1};
  show(pozdr_NewBestScore, false);
}

void BlockInGame::RestartGame() {
  movesCount = 1;
  movesCountForBomb = 0;
  clearBoard();
  if (shell::StartGameController::LoadGame_bool) {
    shell::StartGameController::LoadGame_bool = false;
    LoadFile();
  } else {
    score = 0;
    SpawnTetromino();
  }
  showScore();
  setText(hiScoreHud, std::to_string(storedBestScore()));
  show(zaglushka_For_All_UI, false);
  NewHiScoreSignBool = true;
}

// ---- score and signs ----

void BlockInGame::setText(const eng::Ref<eng::Object>& obj, const std::string& text) {
  if (!obj) return;
  if (auto* label = obj->getComponent<eng::TextLabel>()) label->text = text;
}

void BlockInGame::showScore() {
  setText(scoreHud, std::to_string(score));
}

int32_t BlockInGame::storedBestScore() const {
  return settings_HiScore_String.empty() ? 0 : engine().settings().getInt(settings_HiScore_String);
}

void BlockInGame::playSound(void (sound::SoundController::*play)()) {
  if (sound::SoundController::isSound && soundController) (soundController.get()->*play)();
}

void BlockInGame::CheckForShowNewHiScoreSign() {
  const int32_t best = storedBestScore();
  if (NewHiScoreSignBool && best != 0 && best < score) {
    NewHiScoreSignBool = false;
    startGameRoutine(ShowNewHiScoreSign());
  }
}

eng::Routine BlockInGame::ShowNewHiScoreSign() {
  co_await eng::seconds(0.5);
  show(pozdr_NewBestScore, true);
  playSound(&sound::SoundController::Play_NewBestScore);
  co_await eng::seconds(4);
  show(pozdr_NewBestScore, false);
}

// ---- end of the game ----

void BlockInGame::CheckIsGameOver() {
  // Several sweeps may each end in a count; only the first that finds the
  // game lost starts the sequence, and none touches the blocker afterwards.
  if (!BlockInGame_bool || GameOver_Bomb_Blow_Bool) return;
  if (movesCount == 0) {
    show(zaglushka_For_All_UI, true);
    GameOver_No_More_Moves_Bool = true;
    startRoutine(GameOver_Coroutine());
  } else {
    show(zaglushka_For_All_UI, false);
  }
}

void BlockInGame::StartGameOverBomb() {
  if (!BlockInGame_bool) return;
  GameOver_Bomb_Blow_Bool = true;
  show(zaglushka_For_All_UI, true);
  startRoutine(GameOver_Coroutine());
}

eng::Routine BlockInGame::GameOver_Coroutine() {
  BlockInGame_bool = false;
  engine().settings().setInt(mode::keys::ScoreTmp, score);
  if (adController) adController->HideBannerV();
  DeleteFile();
  co_await eng::seconds(0.5);
  if (adController) {
    adController->DestroyBannerV_Block();
    adController->LoadBannerGameOver_Block();
  }
  startRoutine(LoadGameOverSign());
  startRoutine(LoadGameOverFade());
  startRoutine(LoadGameOverScene());
}

eng::Routine BlockInGame::LoadGameOverSign() {
  co_await eng::seconds(1);
  playSound(&sound::SoundController::Play_GameOver);
  auto sign = [this]() -> const eng::Ref<eng::Object>* {
    if (GameOver_No_More_Moves_Bool) return &sign_no_more_moves;
    if (GameOver_Bomb_Blow_Bool) return &sign_bomb_blow;
    return nullptr;
  };
  if (auto* s = sign()) show(*s, true);
  co_await eng::seconds(6.5);
  if (auto* s = sign()) show(*s, false);
  GameOver_No_More_Moves_Bool = false;
  GameOver_Bomb_Blow_Bool = false;
}

eng::Routine BlockInGame::LoadGameOverFade() {
  co_await eng::seconds(3.5);
  show(blackFade, true);
}

eng::Routine BlockInGame::LoadGameOverScene() {
  co_await eng::seconds(9.75);
  if (adController)
    adController->ShowBannerGameOver();
  else
    engine().loadScreen("GameOver");
}

// ---- interruptions and banners ----

bool BlockInGame::menuShown() const {
  return Canvas_Options_Menu && Canvas_Options_Menu->activeSelf();
}

void BlockInGame::onApplicationPause(bool paused) {
  if (!paused) {
    Global_Pause = false;
    return;
  }
  Global_Pause = true;
  if (screen().clock() > kInterruptionGraceSeconds && BlockInGame_bool) {
    SaveFile();
    if (!menuShown() && adController) adController->HideBannerV();
  }
}

void BlockInGame::onApplicationFocus(bool focused) {
  if (screen().clock() <= kInterruptionGraceSeconds || !BlockInGame_bool) return;
  if (!focused) {
    if (Global_Pause) return;
    SaveFile();
    if (!menuShown() && adController) adController->HideBannerV();
  } else if (movesCount > kMovesBeforeBanner && !menuShown()) {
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
  const float w = static_cast<float>(gridWidth), h = static_cast<float>(gridHeight);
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
  if (!BlockInGame_bool) co_return;
  const std::vector<eng::Object*> pieces = offeredPieces();
  if (pieces.size() > kSlotCount) {
    engine().log().info("123");
    for (eng::Object* p : pieces) screen().destroy(p);
    SpawnTetromino_01.reset();
    SpawnTetromino_02.reset();
    SpawnTetromino_03.reset();
    SpawnTetromino();
    co_return;
  }
  for (eng::Object* p : pieces) {
    // A piece the player holds is lifted above the row on purpose.
    const auto* t = p->getComponent<BlockTetromino>();
    if (p->position().y > kSlotRowTop && !(t && t->held())) screen().destroy(p);
  }
}

// ---- layout ----

void BlockInGame::ChangeResolution() {
  const eng::Display& d = engine().display();
  screenWidth = static_cast<float>(d.width);
  screenHeight = static_cast<float>(d.height);
  aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  const shell::ResolutionBand band = shell::resolutionBand(aspectRatio);
  screens::game::applyBandLayout(
      band, kBandLayouts, screen().camera(),
      {scoreUI_gr, b_options_menu_open, b_options_menu_close, bottom_gr});
  // The slot row goes down with the tray in the taller bands.
  auto slotsAt = [this](float y) {
    SpawnTetrominoPosition_01.y = SpawnTetrominoPosition_02.y = SpawnTetrominoPosition_03.y = y;
  };
  if (band == shell::ResolutionBand::Tall) slotsAt(kTallSlotsY);
  if (band == shell::ResolutionBand::VeryTall) slotsAt(kVeryTallSlotsY);
}

// ---- options menu ----

void BlockInGame::Options_Menu_Open() {
  if (adController) adController->HideBannerV();
  show(Canvas_Options_Menu, true);
}

void BlockInGame::Options_Menu_Close() {
  show(Canvas_Options_Menu, false);
  ShowBannerBlock_With_Coroutine();
}

void BlockInGame::Options_Menu_Home() {
  if (adController) adController->DestroyBannerV_Block();
  SaveFile();
  engine().loadScreen("MainMenu");
}

void BlockInGame::Options_Menu_Retry() {
  show(Canvas_Options_Menu, false);
  RestartGame();
  ShowBannerBlock_With_Coroutine();
}

// ---- scene views and dumps ----

std::vector<eng::Object*> BlockInGame::boardCells() const {
  return liveChildren(tetromino_Pole_gr);
}
std::vector<eng::Object*> BlockInGame::offeredPieces() const {
  return liveChildren(tetromino_Spawn_gr);
}
std::vector<eng::Object*> BlockInGame::bombs() const {
  return liveChildren(canvas_bomb_pole_gr);
}

void BlockInGame::dumpFields(nlohmann::json& out) const {
  out["score"] = score;
  out["movesCount"] = movesCount;
  out["movesCountForBomb"] = movesCountForBomb;
  out["bomb_start_CountDownValue"] = bomb_start_CountDownValue;
  out["BlockInGame_bool"] = BlockInGame_bool;
  out["Global_Pause"] = Global_Pause;
  out["NewHiScoreSignBool"] = NewHiScoreSignBool;
  out["GameOver_No_More_Moves_Bool"] = GameOver_No_More_Moves_Bool;
  out["GameOver_Bomb_Blow_Bool"] = GameOver_Bomb_Blow_Bool;
  out["IsFindWhatToDelete"] = IsFindWhatToDelete;
  out["N"] = N;
  out["savePath"] = savePath;
  out["boardCells"] = boardCells().size();
  out["offeredPieces"] = offeredPieces().size();
  out["bombs"] = bombs().size();
  auto slot = [](const eng::Ref<eng::Object>& s) { return s ? s->name : std::string(); };
  out["SpawnTetromino_01"] = slot(SpawnTetromino_01);
  out["SpawnTetromino_02"] = slot(SpawnTetromino_02);
  out["SpawnTetromino_03"] = slot(SpawnTetromino_03);
}

}  // namespace block
