// BlockInGame: the save file, written when the app goes to the background or
// loses focus and when the player leaves through the menu, read when the
// player resumes, deleted at game over.

#include <array>
#include <cmath>

#include "block/block_in_game.h"
#include "block/block_tetromino.h"
#include "block/bomb_count_down.h"
#include "block/pieces.h"
#include "block/save_data.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "mode/mode.h"

namespace block {

namespace {

// Far larger than any real save (100 cells, three pieces, a few bombs); a
// bigger file is refused unread.
constexpr size_t kMaxSaveBytes = 64 * 1024;
constexpr float kOfferScale = 0.5f;
constexpr const char* kBombTemplate = "prefab/bomb_gr";
constexpr size_t kSlotNone = 3;

float normalizedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a = 0;
  return a;
}

}  // namespace

SavedGame BlockInGame::snapshot() const {
  SavedGame g;
  g.score = progress.score;
  g.bombCounter = bombGame.movesCountForBomb;
  for (eng::Object* cell : boardCells()) {
    const auto* m = cell->getComponent<gamekit::BlockMinoIndex>();
    const eng::Vec3 p = cell->localPosition;
    g.cells.push_back({m ? m->minoIndex : 0, p.x, p.y, p.z});
  }
  for (eng::Object* piece : offeredPieces()) {
    SavedPiece p;
    p.name = piece->name;
    // A piece gliding back after a bad drop is stored in its slot. The offer
    // group sits at the origin, so world and local positions agree.
    const auto* t = piece->getComponent<BlockTetromino>();
    const eng::Vec3 at = t && t->gliding() ? t->spawnPosition : piece->localPosition;
    p.x = at.x;
    p.y = at.y;
    p.z = at.z;
    p.angle = normalizedAngle(piece->localRotation);
    for (eng::Object* c : piece->children()) {
      const auto* m = c->getComponent<gamekit::BlockMinoIndex>();
      p.colors.push_back(m ? m->minoIndex : 0);
    }
    g.pieces.push_back(std::move(p));
  }
  for (eng::Object* bomb : bombs()) {
    const auto* count = bomb->getComponent<block::BombCountDown>();
    const eng::Vec3 p = bomb->position();
    g.bombs.push_back({count ? count->CountDownValue : 0, p.x, p.y, p.z});
  }
  return g;
}

void BlockInGame::SaveFile() {
  if (!flow.BlockInGame_bool) return;  // a finished game is never saved
  saveSlot().write(encodeSavedGame(snapshot()).bytes(), "Block");
}

void BlockInGame::LoadFile() {
  if (!saveSlot().exists()) {
    mode::LoadGame_bool = false;
    startFresh();  // RestartGame, which called this, shows the fresh game
    return;
  }
  GetFileInfo();
  std::vector<uint8_t> bytes;
  std::string error;
  std::optional<SavedGame> g;
  if (saveSlot().read(kMaxSaveBytes, bytes, error)) {
    const SaveLimits limits{board.gridWidth, board.gridHeight,
                            static_cast<int>(look.minoSpritePool.size())};
    g = decodeSavedGame(bytes, limits, error);
  }
  if (!g || !restoreSavedGame(*g)) {
    if (g) error = "needs a template this build does not have";
    // The file stays where it is: only a finished game deletes it.
    engine().log().error("Block save file " + save_.savePath + " " + error + ": starting afresh");
    startFresh();
    return;
  }
  startGameRoutine(Check_For_Error_Minos_Coroutine());
  startGameRoutine(Check_For_Error_Spawn_Instances_Coroutine());
  // The placement count, as after every move: a restored board on which no
  // offered piece fits ends the game instead of waiting for a move there is not.
  startGameRoutine(CheckSpawnInstances_Coroutine());
}

bool BlockInGame::restoreSavedGame(const SavedGame& g) {
  // Every template must exist before anything is placed, so a refusal leaves
  // nothing half-built.
  const auto& reg = engine().registry();
  if (!reg.templ(templatePath(kBoardCellName))) return false;
  if (!g.bombs.empty() && !reg.templ(kBombTemplate)) return false;
  for (const SavedPiece& p : g.pieces)
    if (!reg.templ(templatePath(p.name))) return false;

  progress.score = g.score;
  bombGame.movesCountForBomb = g.bombCounter;
  for (const SavedCell& c : g.cells) createBoardCell(c.minoIndex, {c.x, c.y, c.z});
  for (const SavedPiece& p : g.pieces) {
    eng::Object* piece = createPiece(p.name, {p.x, p.y, p.z}, p.angle);
    if (!piece) continue;
    piece->localScale = {kOfferScale, kOfferScale, kOfferScale};
    const auto cells = piece->children();
    for (size_t i = 0; i < cells.size() && i < p.colors.size(); ++i) {
      setMinoColor(*cells[i], p.colors[i]);
      cells[i]->localRotation = -p.angle;
    }
    if (auto* t = piece->getComponent<BlockTetromino>()) t->setEnabled(true);
    if (auto* c = piece->getComponent<eng::BoxCollider>()) c->setEnabled(true);
  }
  for (const SavedBomb& b : g.bombs) {
    eng::Object* bomb =
        screen().instantiate(kBombTemplate, {b.x, b.y, b.z}, 0, bombGame.canvas_bomb_pole_gr.get());
    if (!bomb) continue;
    if (auto* count = bomb->getComponent<block::BombCountDown>()) {
      count->CountDownValue = b.value;
      count->showValue();
    }
  }
  putPiecesIntoSlots();
  return true;
}

void BlockInGame::putPiecesIntoSlots() {
  std::array<std::pair<eng::Ref<eng::Object>*, eng::Vec2>, 3> slots = {{
      {&offer.SpawnTetromino_01, offer.SpawnTetrominoPosition_01},
      {&offer.SpawnTetromino_02, offer.SpawnTetrominoPosition_02},
      {&offer.SpawnTetromino_03, offer.SpawnTetrominoPosition_03},
  }};
  auto place = [&](size_t i, eng::Object* piece) {
    *slots[i].first = piece;
    piece->setPosition({slots[i].second.x, slots[i].second.y, 0});
    RePositionSpawnInstance(piece);
  };
  std::vector<eng::Object*> unplaced;
  for (eng::Object* piece : offeredPieces()) {
    const float x = piece->position().x;
    size_t band = kSlotNone;
    if (x < 2)
      band = 0;
    else if (x > 3 && x < 6)
      band = 1;
    else if (x > 6)
      band = 2;
    // A piece saved while held may share a band with the piece of another
    // slot, or lie between bands; it then takes a free slot instead of
    // covering another piece.
    if (band != kSlotNone && !*slots[band].first)
      place(band, piece);
    else
      unplaced.push_back(piece);
  }
  for (eng::Object* piece : unplaced) {
    size_t best = kSlotNone;
    float bestDistance = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (*slots[i].first) continue;
      const float dist = std::fabs(slots[i].second.x - piece->position().x);
      if (best == kSlotNone || dist < bestDistance) best = i, bestDistance = dist;
    }
    if (best != kSlotNone) place(best, piece);
  }
  // A slot left empty would never be refilled before the next placement, and
  // with no piece that fits the game could neither go on nor end.
  if (!offer.SpawnTetromino_01 || !offer.SpawnTetromino_02 || !offer.SpawnTetromino_03)
    SpawnTetromino();
}

void BlockInGame::DeleteFile() {
  saveSlot().remove();
}

void BlockInGame::GetFileInfo() {
  const std::string written = engine().data().lastWriteText(save_.savePath);
  const std::string stored = engine().settings().getString(save_.settings_FileDate_String);
  engine().log().info("Block save file written " + written + ", stored " + stored + ": " +
                      (written == stored ? "GOOD" : "BAD"));
}

}  // namespace block
