// BlockInGame: the Match3 rules. After every placement each group of three or
// more touching cells of one colour is removed, scoring per cell at a rate
// that grows with the number of cells removed together.

#include <algorithm>

#include "block/block_in_game.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "sound/sound_controller.h"

namespace block {

namespace {

// Floods out from each cell to its like-coloured neighbours, pools the groups that are large
// enough and removes the pool one cell at a time in a routine. flow.IsFindWhatToDelete links this
// to the piece refill: while it is up, the refill leaves the count of possible placements to the
// removal routine. With nothing to remove, only the landing score is given. Grid entries and cell
// positions must agree, since the search moves between the two.
constexpr double kRemoveStepSeconds = 0.03;
constexpr int kMinGroup = 3;

// Down, up, right, left: the order in which a group grows.
constexpr int kDirections[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

// A missing cell, or one without the component, reads as colour 0. The random colours dealt to
// pieces start at 1, so they do not clash with it.
int32_t colorOf(const eng::Object* cell) {
  const auto* m = cell ? cell->getComponent<gamekit::BlockMinoIndex>() : nullptr;
  return m ? m->minoIndex : 0;
}

bool contains(const std::vector<eng::Object*>& list, const eng::Object* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

void BlockInGame::FindWhatToDelete() {
  std::vector<eng::Object*> removal;
  for (int32_t y = board.gridHeight - 1; y >= 0; --y)
    for (int32_t x = 0; x < board.gridWidth; ++x) {
      std::vector<eng::Object*> group;
      eng::Object* cell =
          GetTransformAtGridPosition({static_cast<float>(x), static_cast<float>(y)});
      // A cell already in removal belongs to a group found earlier; flooding from it again would
      // list that group twice and score it twice.
      if (cell && !contains(removal, cell)) FindAndAddNeighbors(cell, group);
      if (static_cast<int>(group.size()) >= kMinGroup)
        removal.insert(removal.end(), group.begin(), group.end());
    }
  if (!removal.empty()) {
    flow.IsFindWhatToDelete = true;
    if (glow_) glow_->setBool("glow_bool", true);
    // The raw pointers become Refs here, because the routine outlives this call and a cell may be
    // destroyed during its waits.
    startGameRoutine(DeleteAllMinosInGroup_Coroutine({removal.begin(), removal.end()}));
    return;
  }
  progress.score += tuning_.scoreForMinoLand;
  showScore();
  startGameRoutine(ScoreScale());
  playSound(&sound::SoundController::Play_Block_Move);
  CheckForShowNewHiScoreSign();
}

// Depth-first flood. The membership test at the top ends the recursion; without it two matching
// neighbours would call each other for ever. With one colour at x 0, 1 and 2 of a row, a start at
// 0 steps right to 1, then to 2, and returns a group of three.
void BlockInGame::FindAndAddNeighbors(eng::Object* currentMino,
                                      std::vector<eng::Object*>& currentMinoGroup) {
  if (contains(currentMinoGroup, currentMino)) return;
  currentMinoGroup.push_back(currentMino);
  const eng::Vec2 c = Round(currentMino->position().xy());
  for (const auto& d : kDirections) {
    const int nx = static_cast<int>(c.x) + d[0], ny = static_cast<int>(c.y) + d[1];
    if (!GridIsEmpty(nx, ny) && MinoColorMatches(nx, ny, currentMino))
      FindAndAddNeighbors(
          GetTransformAtGridPosition({static_cast<float>(nx), static_cast<float>(ny)}),
          currentMinoGroup);
  }
}

// False outside the board and on an empty place, so after a match the caller's own lookup finds a
// cell.
bool BlockInGame::MinoColorMatches(int32_t x, int32_t y, const eng::Object* mino) const {
  if (x <= -1 || y <= -1 || x >= board.gridWidth || y >= board.gridHeight) return false;
  const eng::Object* other =
      GetTransformAtGridPosition({static_cast<float>(x), static_cast<float>(y)});
  return other && colorOf(other) == colorOf(mino);
}

eng::Routine BlockInGame::DeleteAllMinosInGroup_Coroutine(
    std::vector<eng::Ref<eng::Object>> deleteGroup) {
  progress.score += tuning_.scoreForMinoLand;
  const auto n = deleteGroup.size();
  // The rate depends on the whole pool, not on each group: two groups of three give n = 6, so all
  // six cells earn scoreForOneMino_02. The landing score is added once on top.
  scoreAdd = n < 5   ? tuning_.scoreForOneMino_01
             : n < 7 ? tuning_.scoreForOneMino_02
             : n < 9 ? tuning_.scoreForOneMino_03
                     : tuning_.scoreForOneMino_04;
  for (const auto& cell : deleteGroup) {
    co_await eng::seconds(kRemoveStepSeconds);
    // Added even if the cell vanished during the wait, so the total stays n times the rate.
    progress.score += scoreAdd;
    if (eng::Object* c = cell.get(); c && !c->destroyed()) DeleteMino(c);
  }
  showScore();
  startGameRoutine(ScoreScale());
  CheckForShowNewHiScoreSign();
  playSound(&sound::SoundController::Play_LineDelete);
  co_await eng::nextFrame();
  // The placement count starts only after the removal. Taken earlier, it would see cells that are
  // about to go and could miss places that are opening up.
  flow.IsFindWhatToDelete = false;
  startGameRoutine(StopRamkaGlowAnimation());
  startGameRoutine(Check_For_Error_Minos_Coroutine());
  startGameRoutine(CheckSpawnInstances_Coroutine());
}

void BlockInGame::DeleteMino(eng::Object* mino) {
  const eng::Vec2 p = Round(mino->position().xy());
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  ParticleSpawn(x, y);
  if (x >= 0 && y >= 0 && x < board.gridWidth && y < board.gridHeight) {
    auto& entry = board.grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    // The entry is cleared only while it still holds this cell, so another object stored there
    // keeps its place.
    if (entry.get() == mino) entry.reset();
  }
  screen().destroy(mino);
}

}  // namespace block
