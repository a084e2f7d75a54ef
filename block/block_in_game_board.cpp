// BlockInGame: the board, the placement test, full rows and columns, their
// sweeps, and the score of a plain or Bomb placement.

#include <algorithm>
#include <utility>

#include "block/block_in_game.h"
#include "block/pieces.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/game_kit.h"
#include "gamekit/hud.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"

namespace block {

namespace {
// Wait after each cell a sweep removes, so a full line of ten empties in about 0.3 s.
constexpr double kSweepStepSeconds = 0.03;
}

// Placement test, cell creation and grid repair all round through here, so they agree on which
// cell a position belongs to.
eng::Vec2 BlockInGame::Round(eng::Vec2 pos) {
  return {static_cast<float>(eng::roundToCell(pos.x)), static_cast<float>(eng::roundToCell(pos.y))};
}

// Expects a rounded position: the upper bounds are exclusive, so on a board ten wide 9 is inside
// and 10 is not.
bool BlockInGame::CheckIsInsideGrid(eng::Vec2 pos) const {
  return pos.x >= 0 && pos.y >= 0 && pos.x < static_cast<float>(board.gridWidth) &&
         pos.y < static_cast<float>(board.gridHeight);
}

// A null result means either an empty cell or a position off the board. Fractions are cut off, not
// rounded (8.6 reads column 8), so round first.
eng::Object* BlockInGame::GetTransformAtGridPosition(eng::Vec2 pos) const {
  if (pos.x < 0 || pos.y < 0 || pos.x > static_cast<float>(board.gridWidth - 1) ||
      pos.y > static_cast<float>(board.gridHeight - 1))
    return nullptr;
  const auto x = static_cast<size_t>(pos.x), y = static_cast<size_t>(pos.y);
  // The grid is sized separately from gridWidth and gridHeight, so its real extent is checked too.
  if (x >= board.grid.size() || y >= board.grid[x].size()) return nullptr;
  return board.grid[x][y].get();
}

// Looser than CheckIsInsideGrid and meant for unrounded positions: x = -0.5 passes here. Passing
// does not mean that a grid cell exists there.
bool BlockInGame::WithinBorders(eng::Vec3 target) const {
  return target.x > -1 && target.y > -1 && target.x < static_cast<float>(board.gridWidth) &&
         target.y < static_cast<float>(board.gridHeight);
}

// Off the board counts as not empty, so false alone does not prove that a cell object is there.
bool BlockInGame::GridIsEmpty(int x, int y) const {
  if (x <= -1 || y <= -1 || x >= board.gridWidth || y >= board.gridHeight) return false;
  const auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
  if (ux >= board.grid.size() || uy >= board.grid[ux].size()) return false;
  return !board.grid[ux][uy];
}

// Forgets every entry but destroys no objects; clearBoard destroys the cells itself before calling
// this. The clamp keeps a negative size from turning into a huge unsigned one.
void BlockInGame::createGrid() {
  board.grid.assign(
      static_cast<size_t>(std::max(board.gridWidth, 0)),
      std::vector<eng::Ref<eng::Object>>(static_cast<size_t>(std::max(board.gridHeight, 0))));
}

bool BlockInGame::CheckIsValidPosition(const eng::Object& tetromino) const {
  for (eng::Object* cell : tetromino.children()) {
    const eng::Vec2 p = Round(cell->position().xy());
    if (!CheckIsInsideGrid(p)) return false;
    if (!GridIsEmpty(static_cast<int>(p.x), static_cast<int>(p.y))) return false;
  }
  return true;
}

std::string BlockInGame::minoSprite(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= look.minoSpritePool.size()) return {};
  return look.minoSpritePool[static_cast<size_t>(index)];
}

// Index and picture are set together because bursts take their colour from the index, not from the
// sprite.
void BlockInGame::setMinoColor(eng::Object& cell, int32_t index) const {
  if (auto* m = cell.getComponent<gamekit::BlockMinoIndex>()) m->minoIndex = index;
  if (auto* s = cell.getComponent<eng::SpriteRenderer>()) s->sprite = minoSprite(index);
}

// The object stays at the exact position passed in; only its grid entry uses the rounded cell.
eng::Object* BlockInGame::createBoardCell(int32_t minoIndex, eng::Vec3 position) {
  const eng::Vec2 at = Round(position.xy());
  if (!CheckIsInsideGrid(at)) return nullptr;
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  if (!GridIsEmpty(x, y)) return nullptr;
  eng::Object* cell = screen().instantiate(templatePath(kBoardCellName), position, 0,
                                           board.tetromino_Pole_gr.get());
  if (!cell) return nullptr;
  cell->name = kBoardCellName;
  setMinoColor(*cell, minoIndex);
  board.grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell;
  return cell;
}

// ---- full lines ----

bool BlockInGame::rowIsFull(int32_t y) const {
  for (int32_t x = 0; x < board.gridWidth; ++x)
    if (GridIsEmpty(x, y)) return false;
  // A board without columns has no full rows; answering true would make DeleteRow repeat the same
  // row forever.
  return board.gridWidth > 0;
}

void BlockInGame::countFullRow() {
  ++board.numberOfRowsThisTurn;
  if (glow_) glow_->setBool("glow_bool", true);
  // Columns are examined while this row is still complete.
  DeleteStolb();
  board.IsFullRowAtBool = true;
}

bool BlockInGame::IsFullRowAt(int32_t y) {
  if (!rowIsFull(y)) return false;
  countFullRow();
  return true;
}

// More than a test: each true result adds to the line count, so a full column must be swept before
// it is asked about again.
bool BlockInGame::IsFullStolbAt(int32_t x) {
  for (int32_t y = 0; y < board.gridHeight; ++y)
    if (GridIsEmpty(x, y)) return false;
  if (board.gridHeight <= 0) return false;
  ++board.numberOfRowsThisTurn;
  if (glow_) glow_->setBool("glow_bool", true);
  board.IsFullStolbAtBool = true;
  return true;
}

void BlockInGame::DeleteRow() {
  // A column sweep started from within a row test takes its first cell at
  // once, which may break a row the loop has yet to reach. Rows the placement
  // completed are therefore taken from the board as it was, and each is
  // counted and swept once.
  std::vector<bool> fullBefore(static_cast<size_t>(std::max(board.gridHeight, 0)));
  // Example on a board ten high: rows 8 and 9 and column 4 are full. Row 8 counts 1, then column 4
  // counts 2 and at once takes its top cell (4, 9). Row 9 now fails the live test, but this
  // snapshot still has it counted and swept, giving 3 lines.
  for (int32_t y = 0; y < board.gridHeight; ++y) fullBefore[static_cast<size_t>(y)] = rowIsFull(y);
  std::vector<bool> swept(fullBefore.size());
  for (int32_t y = 0; y < board.gridHeight; ++y) {
    const auto i = static_cast<size_t>(y);
    // IsFullRowAt counts the row itself when true, so only the fallback below calls countFullRow
    // directly.
    bool hit = IsFullRowAt(y);
    if (!hit && fullBefore[i] && !swept[i]) {
      countFullRow();
      hit = true;
    }
    if (!hit) continue;
    swept[i] = true;
    DeleteMinoAtRow(y);
    --y;  // the same row again: its first cell is already gone
  }
}

void BlockInGame::DeleteStolb() {
  for (int32_t x = 0; x < board.gridWidth; ++x) {
    if (!IsFullStolbAt(x)) continue;
    DeleteMinoAtStolb(x);
    // Looks at the same column again; the loop moves on only because the sweep has already removed
    // one cell.
    --x;
  }
}

void BlockInGame::DeleteMinoAtRow(int32_t y) {
  startGameRoutine(DeleteMinoAtRowDelay(y));
}

void BlockInGame::DeleteMinoAtStolb(int32_t x) {
  startGameRoutine(DeleteMinoAtStolbDelay(x));
}

eng::Routine BlockInGame::DeleteMinoAtRowDelay(int32_t y) {
  // Even rows left to right, odd rows right to left: a snake over the board.
  std::vector<std::pair<int, int>> order;
  for (int32_t i = 0; i < board.gridWidth; ++i)
    order.emplace_back(y % 2 == 0 ? i : board.gridWidth - 1 - i, y);
  return sweep(std::move(order));
}

eng::Routine BlockInGame::DeleteMinoAtStolbDelay(int32_t x) {
  // Odd columns bottom to top, even columns top to bottom.
  std::vector<std::pair<int, int>> order;
  for (int32_t i = 0; i < board.gridHeight; ++i)
    order.emplace_back(x, x % 2 == 1 ? i : board.gridHeight - 1 - i);
  return sweep(std::move(order));
}

// The order is taken by value because the routine outlives the call that built it.
eng::Routine BlockInGame::sweep(std::vector<std::pair<int, int>> order) {
  SpawnTetrominoColliderDisable();
  DelCount = 0;
  for (auto [x, y] : order) {
    // Crossing sweeps share cells, and whichever arrives second skips the cell without waiting.
    // With row 8 and column 4, the column takes (4, 8) first and the row removes nine cells.
    if (GridIsEmpty(x, y) || x < 0 || y < 0 || x >= board.gridWidth || y >= board.gridHeight)
      continue;
    auto& entry = board.grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // Must come before the cell is destroyed and its entry cleared, since the burst looks up its
    // colour through the grid.
    ParticleSpawn(x, y);
    if (mode::GameMode::Global_Block_Bomb_Game_Bool) DeleteBomb(x, y);
    if (eng::Object* cell = entry.get()) screen().destroy(cell);
    entry.reset();
    co_await eng::seconds(kSweepStepSeconds);
    // All running sweeps share this counter and reset it, so it is no line total. Nothing suspends
    // between the last increment and the test below, so a sweep that took a cell still finds it
    // above zero.
    ++DelCount;
  }
  if (DelCount > 0) {
    startGameRoutine(Check_For_Error_Minos_Coroutine());
    // Places are counted only after the line is gone, because the freed cells may give an offered
    // piece room and keep the game going.
    startGameRoutine(CheckSpawnInstances_Coroutine());
    DelCount = 0;
    SpawnTetrominoColliderEnable();
    startGameRoutine(StopRamkaGlowAnimation());
  }
}

void BlockInGame::ParticleSpawn(int32_t x, int32_t y) {
  eng::Object* burst =
      screen().instantiate(look.particleEffect, {static_cast<float>(x), static_cast<float>(y), 0});
  if (!burst) return;
  const eng::Object* cell =
      GetTransformAtGridPosition({static_cast<float>(x), static_cast<float>(y)});
  // Without a cell or a valid colour index the burst still plays, in its template's own colour.
  if (!cell) return;
  const auto* index = cell->getComponent<gamekit::BlockMinoIndex>();
  auto* p = burst->getComponent<eng::ParticleBurst>();
  if (!index || !p || index->minoIndex < 0 ||
      static_cast<size_t>(index->minoIndex) >= look.particleColors.size())
    return;
  p->startColor = look.particleColors[static_cast<size_t>(index->minoIndex)];
}

// ---- score ----

void BlockInGame::UpdateScore() {
  progress.score += tuning_.scoreForMinoLand;
  const int32_t bonus[] = {tuning_.scoreOneLine,  tuning_.scoreTwoLine,  tuning_.scoreThreeLine,
                           tuning_.scoreFourLine, tuning_.scoreFiveLine, tuning_.scoreSixLine};
  // One bonus for the whole placement, not one per line: with the default points, three lines give
  // 15 + 700 = 715. The lines must therefore be counted before this runs.
  if (board.numberOfRowsThisTurn >= 1 && board.numberOfRowsThisTurn <= 6)
    progress.score += bonus[board.numberOfRowsThisTurn - 1];
  if (board.numberOfRowsThisTurn > 0) playSound(&sound::SoundController::Play_LineDelete);
  showScore();
  startGameRoutine(ScoreScale());
  // Comes after the points are added, since it compares the new score with the stored best.
  CheckForShowNewHiScoreSign();
}

eng::Routine BlockInGame::ScoreScale() {
  return gamekit::scorePulse(hud.scoreHud);
}

eng::Routine BlockInGame::StopRamkaGlowAnimation() {
  // The frame keeps glowing for a moment after the sweep has ended.
  co_await eng::seconds(0.2);
  if (glow_) glow_->setBool("glow_bool", false);
}

}  // namespace block
