// VorovUvInGame: settling the stack upward and removing colour groups, and the
// chain of timed steps between a landing and the next piece.

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/hud.h"
#include "sound/sound_controller.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_mino.h"

namespace vorovuv {

namespace {

// Points per cell by the number of cells removed in one pass (all groups together).
struct ScoreStep {
  int upToCells;  // this many cells or fewer
  int32_t VorovUvInGame::Tuning::*points;
};
// Kept in rising order because the first step that fits wins; a pass of more than 8 cells fits
// none and pays scoreForOneMino_04. With the default tuning, one group of 4 brings 4 × 15 = 60,
// but two groups of 4 in the same pass count as 8 cells and bring 8 × 30 = 240.
constexpr std::array<ScoreStep, 3> kScoreSteps = {{
    {4, &VorovUvInGame::Tuning::scoreForOneMino_01},
    {6, &VorovUvInGame::Tuning::scoreForOneMino_02},
    {8, &VorovUvInGame::Tuning::scoreForOneMino_03},
}};

int32_t colorOf(const eng::Object* cell) {
  const auto* m = cell ? cell->getComponent<gamekit::BlockMinoIndex>() : nullptr;
  return m ? m->minoIndex : -1;
}

}  // namespace

void VorovUvInGame::CheckPoleAfterLanded() {
  chain_.step = 0;  // a new chain
  startChainStep(CheckPoleAfterLanded_Coroutine());
}

eng::Routine VorovUvInGame::CheckPoleAfterLanded_Coroutine() {
  co_await eng::seconds(0.5);
  // The game can end during the half second; the chain then stops here, so nothing settles and no
  // next piece is dealt.
  if (!flow.VorovUvInGame_bool) co_return;
  DropAllMinosDown();
  startChainStep(CheckWhatToDo());
}

// Each settling pass runs its first step at once, so the cells that can move are already flagged
// when this wait begins, and it cannot slip through before they set off.
eng::Routine VorovUvInGame::CheckWhatToDo() {
  co_await eng::until([this] { return !AnyFallingMinos(); });
  co_await eng::seconds(0.15);
  if (FindWhatToDelete())
    startChainStep(DelayDelete());
  else
    startChainStep(DelaySpawn());
}

// Closes the gaps a pass has left and searches again; each new find starts another round of this
// same step. The chain goes on to DelaySpawn once a settled stack holds no group.
eng::Routine VorovUvInGame::DelayDelete() {
  co_await eng::seconds(0.1);
  DropAllMinosDown();
  co_await eng::until([this] { return !AnyFallingMinos(); });
  co_await eng::seconds(0.15);
  if (FindWhatToDelete()) {
    co_await eng::seconds(0.15);
    startChainStep(DelayDelete());
  } else {
    startChainStep(DelaySpawn());
  }
}

// The falling test has to stay first: && then skips the search while cells move, when their
// positions lag behind their grid places.
eng::Routine VorovUvInGame::DelaySpawn() {
  // A group found here is removed and scored at once, and the wait goes on.
  co_await eng::until([this] { return !AnyFallingMinos() && !FindWhatToDelete(); });
  startChainStep(SpawnNextTetromino());
}

bool VorovUvInGame::AnyFallingMinos() const {
  for (const auto& column : well.grid)
    for (const auto& entry : column)
      if (const eng::Object* cell = entry.get())
        if (const auto* m = cell->getComponent<VorovUvMino>())
          if (m->forcedDownwards || m->activelyFalling) return true;
  return false;
}

// Goes from the top row down so that each cell frees its place before the one below it looks. With
// row 13 free, the cell in row 12 takes 13 in the grid at once, and the cell in row 11 then finds
// 12 free. The other way round, row 11 would be blocked, and the cell from row 12 would be met
// again in row 13.
void VorovUvInGame::DropAllMinosDown() {
  for (int y = well.gridHeight - 1; y >= 0; --y)
    for (int x = 0; x < well.gridWidth; ++x)
      if (eng::Object* cell = well.grid[x][y].get())
        if (auto* m = cell->getComponent<VorovUvMino>()) m->DropToFloor();
}

// More than a query: when it returns true, the cells are already removed and scored. All groups
// are collected before the first deletion, so the points per cell depend on the total of the pass.
bool VorovUvInGame::FindWhatToDelete() {
  std::vector<eng::Object*> removal;
  std::unordered_set<eng::Object*> inRemoval;
  std::vector<VanishedGroup> groups;
  for (int y = well.gridHeight - 1; y >= 0; --y)
    for (int x = 0; x < well.gridWidth; ++x) {
      eng::Object* cell = well.grid[x][y].get();
      if (!cell || inRemoval.count(cell)) continue;
      std::vector<eng::Object*> group;
      FindAndAddNeighbors(cell, group);
      if (group.size() <= 3) continue;
      VanishedGroup g{{}, 0};
      for (eng::Object* c : group)
        if (inRemoval.insert(c).second) {
          removal.push_back(c);
          // Summed here and divided below: cells at (3,13), (4,13), (5,13) and (4,12) give the
          // centre (4, 12.75).
          g.centre = g.centre + Round(c->position());
          ++g.cells;
        }
      if (g.cells > 0) groups.push_back({g.centre * (1.0f / static_cast<float>(g.cells)), g.cells});
    }
  if (removal.empty()) return false;
  DeleteAllMinosInGroup(removal);
  // Has to follow the deletion, which sets the chain_.scoreAdd shown here and empties the grid
  // places from which the counter's height is found.
  ShowPassFeedback(groups);
  return true;
}

// A recursive flood fill over the four sides; diagonals do not connect. The group doubles as the
// list of visited cells, which is what ends the recursion. It starts from the cell's rounded
// position, so the cell must be at rest in its grid place.
void VorovUvInGame::FindAndAddNeighbors(eng::Object* currentMino,
                                        std::vector<eng::Object*>& currentMinoGroup) {
  if (!currentMino) return;
  if (std::find(currentMinoGroup.begin(), currentMinoGroup.end(), currentMino) !=
      currentMinoGroup.end())
    return;
  currentMinoGroup.push_back(currentMino);
  const eng::Vec3 p = Round(currentMino->position());
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  // Below, above, right, left.
  constexpr std::array<std::array<int, 2>, 4> kNeighbours = {{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
  for (const auto& d : kNeighbours) {
    const int nx = x + d[0], ny = y + d[1];
    if (GridIsEmpty(nx, ny) || !MinoColorMatches(nx, ny, currentMino)) continue;
    FindAndAddNeighbors(well.grid[nx][ny].get(), currentMinoGroup);
  }
}

bool VorovUvInGame::MinoColorMatches(int x, int y, eng::Object* mino) const {
  if (x < 0 || y < 0 || x >= well.gridWidth || y >= well.gridHeight || well.grid.empty())
    return false;
  const eng::Object* other = well.grid[x][y].get();
  return other && colorOf(other) == colorOf(mino);
}

void VorovUvInGame::DeleteAllMinosInGroup(const std::vector<eng::Object*>& deleteGroup) {
  const int n = static_cast<int>(deleteGroup.size());
  chain_.scoreAdd = tuning_.scoreForOneMino_04;
  for (const auto& step : kScoreSteps)
    if (n <= step.upToCells) {
      chain_.scoreAdd = tuning_.*step.points;
      break;
    }
  for (eng::Object* mino : deleteGroup) {
    progress.score += chain_.scoreAdd;
    progress.scoreCount += chain_.scoreAdd;
    DeleteMino(mino);
  }
  showScore();
  startRoutine(ScoreScale());
  CheckForShowNewHiScoreSign();
  Update_Level_Speed();
  gamekit::playSound(soundController, &sound::SoundController::Play_LineDelete);
}

void VorovUvInGame::DeleteMino(eng::Object* mino) {
  const eng::Vec3 p = Round(mino->position());
  // The burst takes its colour from the cell still in the grid, so it has to come before
  // GridClear.
  ParticleSpawn(static_cast<int>(p.x), static_cast<int>(p.y));
  screen().destroy(mino);
  GridClear(p.x, p.y);
}

void VorovUvInGame::ParticleSpawn(int x, int y) {
  eng::Object* burst =
      screen().instantiate(look.particleEffect, {static_cast<float>(x), static_cast<float>(y), -1});
  if (!burst || GridIsEmpty(x, y)) return;
  const int32_t c = colorOf(well.grid[x][y].get());
  auto* p = burst->getComponent<eng::ParticleBurst>();
  if (p && c >= 0 && static_cast<size_t>(c) < look.particleColors.size())
    p->startColor = look.particleColors[static_cast<size_t>(c)];
}

}  // namespace vorovuv
