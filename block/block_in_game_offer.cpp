// BlockInGame: the three offered pieces, their refill, grow-in and colliders,
// and the placement count that decides whether the game goes on.

#include <array>

#include "block/block_in_game.h"
#include "block/block_tetromino.h"
#include "block/pieces.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"

namespace block {

namespace {
// Refills empty offer slots, grows each new piece to half size and then counts every place where
// an offered piece would fit. The refill starts that count itself unless a removal is pending,
// since a count on a board about to be cleared would be too low. The full-row and full-column
// flags stay up until the count has finished, which is how the refill can still see them. Pieces
// take presses only through their colliders, so these are switched off while a piece grows or a
// bomb is about to explode.
constexpr float kOfferScale = 0.5f;
constexpr float kGrowStep = 0.2f;
}  // namespace

void BlockInGame::SpawnTetromino() {
  startGameRoutine(SpawnTetromino_coroutine());
}

eng::Routine BlockInGame::SpawnTetromino_coroutine() {
  co_await eng::nextFrame();  // a piece placed this frame has been removed
  // N is 0 to 3, giving 0, 90, 180 or 270 degrees; one draw serves all the pieces of this refill.
  offer.N = engine().random().range(0, 4);
  const float rotation = static_cast<float>(offer.N) * 90.0f;
  std::array<std::pair<eng::Ref<eng::Object>*, eng::Vec2>, 3> slots = {{
      {&offer.SpawnTetromino_01, offer.SpawnTetrominoPosition_01},
      {&offer.SpawnTetromino_02, offer.SpawnTetrominoPosition_02},
      {&offer.SpawnTetromino_03, offer.SpawnTetrominoPosition_03},
  }};
  for (auto& [slot, position] : slots) {
    // A slot with a live piece is kept, so a refill after one placement replaces just the used
    // piece.
    if (*slot && !(*slot)->destroyed()) continue;
    eng::Object* piece = createPiece(GetRandomTetromino(), {position.x, position.y, 0}, rotation);
    *slot = piece;
    if (!piece) continue;
    GetRandomMinoForTetromino(*piece);
    RePositionSpawnInstance(piece);
    // The opposite turn cancels the piece's rotation, so the cells stay upright whatever way the
    // piece is turned.
    for (eng::Object* cell : piece->children()) cell->localRotation = -rotation;
    startGameRoutine(SpawnTetrominoScaleUp_coroutine(piece));
  }
  startGameRoutine(MemoryCleanUp());
  // In Match3 the removal routine starts these two checks itself once its cells are gone.
  const bool removalPending = mode::GameMode::Global_Match3_Bool
                                  ? flow.IsFindWhatToDelete
                                  : (board.IsFullRowAtBool || board.IsFullStolbAtBool);
  if (!removalPending) {
    startGameRoutine(Check_For_Error_Minos_Coroutine());
    startGameRoutine(CheckSpawnInstances_Coroutine());
  }
  startGameRoutine(Check_For_Error_Spawn_Instances_Coroutine());
}

// An empty name, which GetRandomTetromino returns when there are no rows, gives null and the slot
// stays empty. Restoring a save builds its pieces through here too.
eng::Object* BlockInGame::createPiece(const std::string& name, eng::Vec3 position, float rotation) {
  if (name.empty()) return nullptr;
  eng::Object* piece =
      screen().instantiate(templatePath(name), position, rotation, offer.tetromino_Spawn_gr.get());
  if (piece) piece->name = name;  // the name the centring table and the save file use
  return piece;
}

std::string BlockInGame::GetRandomTetromino() {
  mode::Difficulty d = mode::Difficulty::Classic;
  mode::currentDifficulty(d);  // none set: Classic's offer
  const auto rows = offerRows(offerColumn(mode::GameMode::Global_Match3_Bool,
                                          mode::GameMode::Global_Block_Bomb_Game_Bool, d));
  if (rows.empty()) return {};
  // range leaves out its upper bound: with 7 rows limit is 8, r is 1 to 7, and r - 1 covers
  // indexes 0 to 6.
  const int32_t limit = static_cast<int32_t>(rows.size()) + 1;
  const int32_t r = engine().random().range(1, limit);
  return rows[static_cast<size_t>(r - 1)];
}

// Match3 draws a colour for each cell from a reduced pool; the other modes draw one for the whole
// piece. Index 0 is not drawn. With a pool of 8 and a decrease of 2, Match3 uses 1 to 5 and the
// others 1 to 7.
void BlockInGame::GetRandomMinoForTetromino(eng::Object& tetromino) {
  const auto pool = static_cast<int32_t>(look.minoSpritePool.size());
  if (mode::GameMode::Global_Match3_Bool) {
    for (eng::Object* cell : tetromino.children()) {
      const int32_t spriteIndex =
          engine().random().range(1, pool - tuning_.minoSpritePool_DecreaseCount);
      setMinoColor(*cell, spriteIndex);
    }
    return;
  }
  const int32_t spriteIndex = engine().random().range(1, pool);
  for (eng::Object* cell : tetromino.children()) setMinoColor(*cell, spriteIndex);
}

// The offset is added to the current position, so the piece must stand on its bare slot position
// first; a second call would shift it again. A piece without a table entry stays where it is.
void BlockInGame::RePositionSpawnInstance(eng::Object* piece) {
  if (!piece) return;
  Offset2 off{};
  if (!centringOffset(piece->name, piece->rotation(), off)) return;
  const eng::Vec3 p = piece->position();
  piece->setPosition({p.x + off.x, p.y + off.y, p.z});
}

// Holds a Ref because the piece may be destroyed between frames, hence the test after each wait.
eng::Routine BlockInGame::SpawnTetrominoScaleUp_coroutine(eng::Ref<eng::Object> piece) {
  if (!piece) co_return;
  if (auto* c = piece->getComponent<eng::BoxCollider>()) c->setEnabled(false);
  const float target = kOfferScale;
  // The scale climbs from 0 through 0.1, 0.2 and so on towards 0.5, one step per frame. The
  // assignment after the loop sets the exact size, so rounding in the sum does not matter.
  for (float grown = 0; grown <= 1; grown += kGrowStep) {
    if (!piece) co_return;
    const float s = target * grown;
    piece->localScale = {s, s, s};
    co_await eng::nextFrame();
  }
  if (!piece) co_return;
  piece->localScale = {target, target, target};
  if (auto* t = piece->getComponent<BlockTetromino>()) t->setEnabled(true);
  if (auto* c = piece->getComponent<eng::BoxCollider>()) c->setEnabled(true);
}

void BlockInGame::setPieceColliders(bool on) {
  if (!offer.tetromino_Spawn_gr || offer.tetromino_Spawn_gr->childCount() == 0) return;
  for (eng::Object* piece : offer.tetromino_Spawn_gr->children())
    if (auto* c = piece->getComponent<eng::BoxCollider>()) c->setEnabled(on);
}

void BlockInGame::SpawnTetrominoColliderDisable() {
  setPieceColliders(false);
}

void BlockInGame::SpawnTetrominoColliderEnable() {
  setPieceColliders(true);
}

// Tries each offered piece on every cell in its present rotation and adds one per valid position,
// so a count of zero means nothing fits. There is no wait inside the loops, so no frame is drawn
// with a piece out of its slot.
eng::Routine BlockInGame::CheckSpawnInstances_Coroutine() {
  co_await eng::nextFrame();
  offer.movesCount = 0;
  for (eng::Object* piece : offeredPieces()) {
    const eng::Vec3 position = piece->position();
    const eng::Vec3 scale = piece->localScale;
    // Offered pieces rest at half size; at full size their cells are spaced like the board's, as
    // the fit test needs.
    piece->localScale = {1, 1, 1};
    for (int32_t y = 0; y < board.gridHeight; ++y)
      for (int32_t x = 0; x < board.gridWidth; ++x) {
        piece->setPosition({static_cast<float>(x), static_cast<float>(y), 0});
        if (CheckIsValidPosition(*piece)) ++offer.movesCount;
      }
    piece->setPosition(position);
    piece->localScale = scale;
  }
  // Cleared before the game-over check, so the next refill does not take this sweep for a pending
  // one.
  board.IsFullRowAtBool = false;
  board.IsFullStolbAtBool = false;
  CheckIsGameOver();
}

}  // namespace block
