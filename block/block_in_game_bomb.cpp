// BlockInGame: the Bomb rules. Every fifth placement puts a bomb on a random
// occupied cell; each placement counts every bomb down, and one reaching zero
// explodes and ends the game. A sweep through a bomb's cell defuses it.

#include <cmath>

#include "block/block_in_game.h"
#include "block/block_templates.h"
#include "block/bomb_count_down.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/game_kit.h"
#include "sound/sound_controller.h"

namespace block {

namespace {

// Runs the bombs as timed routines over the board grid, the list from bombs() and the running flag
// flow.BlockInGame_bool. One path counts placements and, after a short wait, adds a bomb to a
// cell; the other waits, lowers the counters and sets off the bombs that reach zero. The game can
// change during a wait, so state is read afresh afterwards. Bombs and cells are matched by
// position alone, so spawning and defusing depend on the same whole coordinates.
constexpr int32_t kPlacementsPerBomb = 5;
constexpr double kBombSpawnDelay = 0.45;
constexpr double kCountDownDelay = 0.5;
constexpr double kExplodeDelay = 0.5;
constexpr const char* kBombTemplate = "prefab/bomb_gr";
using gamekit::kBombBurstTemplate;

}  // namespace

// In play the counter rests between 0 and 4: the fifth call brings it to 5, resets it and starts
// the spawn. It is stored in the save file, so a resumed game carries on from the same count.
void BlockInGame::Moves_Count_For_Bomb_Func() {
  ++bombGame.movesCountForBomb;
  if (bombGame.movesCountForBomb == kPlacementsPerBomb) {
    bombGame.movesCountForBomb = 0;
    startGameRoutine(SpawnBomb_Coroutine());
  }
}

eng::Routine BlockInGame::SpawnBomb_Coroutine() {
  co_await eng::seconds(kBombSpawnDelay);
  // The game may have ended during the wait, and a bomb needs an occupied cell to sit on.
  if (!flow.BlockInGame_bool || boardCells().empty()) co_return;
  const std::vector<eng::Object*> placed = bombs();
  auto bombOn = [&](eng::Vec3 p) {
    for (eng::Object* b : placed) {
      const eng::Vec3 q = b->position();
      if (q.x == p.x && q.y == p.y) return true;
    }
    return false;
  };
  std::vector<eng::Object*> candidates;
  for (int32_t x = 0; x < board.gridWidth; ++x)
    for (int32_t y = 0; y < board.gridHeight; ++y) {
      eng::Object* cell =
          GetTransformAtGridPosition({static_cast<float>(x), static_cast<float>(y)});
      if (cell && !cell->destroyed() && !bombOn(cell->position())) candidates.push_back(cell);
    }
  if (candidates.empty()) co_return;
  // The upper bound is exclusive: with 12 candidates, pick is 0 to 11 and the index stays in
  // range.
  const int32_t pick = engine().random().range(0, static_cast<int32_t>(candidates.size()));
  const eng::Vec3 at = candidates[static_cast<size_t>(pick)]->position();
  eng::Object* bomb =
      screen().instantiate(kBombTemplate, {at.x, at.y, 0}, 0, bombGame.canvas_bomb_pole_gr.get());
  if (!bomb) co_return;
  // Whole coordinates matter because bombOn and DeleteBomb compare with exact equality; a leftover
  // fraction would hide the bomb from both.
  bomb->localPosition.x = static_cast<float>(eng::roundToCell(bomb->localPosition.x));
  bomb->localPosition.y = static_cast<float>(eng::roundToCell(bomb->localPosition.y));
  if (auto* count = bomb->getComponent<block::BombCountDown>())
    count->CountDownValue = bombGame.bomb_start_CountDownValue;
  playSound(&sound::SoundController::Play_Block_BombSpawn);
}

void BlockInGame::BombCountDown() {
  startGameRoutine(BombCountDown_Coroutine());
}

eng::Routine BlockInGame::BombCountDown_Coroutine() {
  // A bomb at 1 is about to run out, so the offered pieces stop taking presses before the wait,
  // not after it.
  if (flow.BlockInGame_bool)
    for (eng::Object* bomb : bombs())
      if (auto* count = bomb->getComponent<block::BombCountDown>();
          count && count->CountDownValue == 1)
        SpawnTetrominoColliderDisable();
  co_await eng::seconds(kCountDownDelay);
  if (!flow.BlockInGame_bool) co_return;
  SpawnTetrominoColliderEnable();
  // A sweep of a later placement may clear any of these bombs while an
  // explosion waits, so each is looked up again after every wait.
  std::vector<eng::Ref<eng::Object>> group;
  // Read after the wait, so a bomb that appeared during it is counted in this round too.
  for (eng::Object* b : bombs()) group.emplace_back(b);
  for (const eng::Ref<eng::Object>& bomb : group) {
    if (!bomb || bomb->destroyed()) continue;
    auto* count = bomb->getComponent<block::BombCountDown>();
    if (!count) continue;
    count->CountDown();
    if (count->CountDownValue != 0) continue;
    StartGameOverBomb();
    // The wait sits inside the loop, so two bombs reaching zero in one round go off one after the
    // other, about half a second apart.
    co_await eng::seconds(kExplodeDelay);
    if (bomb && !bomb->destroyed()) explodeBomb(bomb.get());
  }
}

void BlockInGame::explodeBomb(eng::Object* bomb) {
  const eng::Vec3 at = bomb->position();
  screen().instantiate(kBombBurstTemplate, at);
  // The bomb that ends the game goes off with more than a defused one.
  screen().instantiate(kBombBlastTemplate, at);
  screen().destroy(bomb);
  const eng::Vec2 cell = Round(at.xy());
  // This test must come before the indexing: a negative coordinate cast to size_t would point far
  // outside the grid.
  if (CheckIsInsideGrid(cell)) {
    auto& entry = board.grid[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
    if (eng::Object* c = entry.get()) screen().destroy(c);
    entry.reset();
  }
  playSound(&sound::SoundController::Play_Block_BombExplode);
}

// Must run while the swept cell is still in the grid, because its position is what the bombs are
// compared with; with no cell there, the method returns and the bomb stays. The cell itself is not
// touched.
void BlockInGame::DeleteBomb(int32_t x, int32_t y) {
  const eng::Object* cell =
      GetTransformAtGridPosition({static_cast<float>(x), static_cast<float>(y)});
  if (!cell) return;
  const eng::Vec3 c = cell->position();
  for (eng::Object* bomb : bombs()) {
    const eng::Vec3 b = bomb->position();
    if (b.x != c.x || b.y != c.y) continue;
    screen().instantiate(kBombBurstTemplate, b);
    screen().destroy(bomb);
    playSound(&sound::SoundController::Play_Block_BombExplode);
  }
}

}  // namespace block
