// VorovUvInGame: the save file, written when a new piece enters the well, read
// when the player resumes, deleted at game over.

#include <iterator>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "shell/start_game_controller.h"
#include "vorovuv/pieces.h"
#include "vorovuv/save_data.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv {

namespace {

// Far larger than any real save (140 cells); a bigger file is refused unread.
constexpr size_t kMaxSaveBytes = 64 * 1024;

// One entry per child, in child order, with 0 for a child that has no index. restoreSavedGame
// hands the colours back by position, so a template's child order is part of what a save relies
// on.
std::vector<int32_t> colorsOf(const eng::Object& piece) {
  std::vector<int32_t> out;
  for (eng::Object* c : piece.children()) {
    const auto* m = c->getComponent<gamekit::BlockMinoIndex>();
    out.push_back(m ? m->minoIndex : 0);
  }
  return out;
}

}  // namespace

SavedGame VorovUvInGame::snapshot() const {
  SavedGame g;
  g.score = score;
  g.scoreCount = scoreCount;
  g.level = level;
  g.speed = speed;
  for (eng::Object* cell : stackCells()) {
    const auto* m = cell->getComponent<gamekit::BlockMinoIndex>();
    g.cells.push_back({m ? m->minoIndex : 0, cell->localPosition.x, cell->localPosition.y,
                       cell->localPosition.z});
  }
  // A missing piece leaves its name and colours empty; SaveFile checks for both pieces beforehand,
  // so such a snapshot is not written from there.
  if (previewTetromino) {
    g.previewName = withoutClone(previewTetromino->name);
    g.previewColors = colorsOf(*previewTetromino);
  }
  if (fallingTetromino) {
    g.pieceName = withoutClone(fallingTetromino->name);
    g.pieceColors = colorsOf(*fallingTetromino);
  }
  return g;
}

void VorovUvInGame::SaveFile() {
  if (!VorovUvInGame_bool) return;
  // Returning before the write leaves an earlier save in the slot as it was.
  if (!previewTetromino || !fallingTetromino) {
    engine().log().error("VorovUv save skipped: no preview or no piece in the well");
    return;
  }
  saveSlot().write(encodeSavedGame(snapshot()).bytes(), "VorovUv");
}

// Ends in one of two ways: the saved game is back in the well, or a fresh one is started. A
// missing file is an ordinary fresh start and also clears LoadGame_bool; a file that cannot be
// read, decoded or restored is logged first.
void VorovUvInGame::LoadFile() {
  if (!saveSlot().exists()) {
    shell::StartGameController::LoadGame_bool = false;
    startFresh();
    return;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  std::optional<SavedGame> g;
  if (saveSlot().read(kMaxSaveBytes, bytes, error)) {
    // The decoder is given this well's size and the number of cell pictures, so both must be set
    // before loading.
    const SaveLimits limits{gridWidth, gridHeight, static_cast<int>(minoSpritePool.size())};
    g = decodeSavedGame(bytes, limits, error);
  }
  // The test of g comes first because restoreSavedGame dereferences it.
  if (!g || !restoreSavedGame(*g)) {
    engine().log().error("VorovUv save file " + savePath + " " + error + ": starting afresh");
    clearWell();
    startFresh();
    return;
  }
  // Restoring only sets the numbers, so the displays and the attributes that depend on speed are
  // brought up to date here.
  showScore();
  showLevel();
  showSpeed();
  AssignSpeedAttributes();
  gameStarted = true;
}

// Returns false, with no field or object changed, when a template for either piece or for the
// stack cell is not registered.
bool VorovUvInGame::restoreSavedGame(const SavedGame& g) {
  // Every template must exist before anything is placed, so a refusal leaves
  // nothing half-built.
  const auto& reg = engine().registry();
  if (!reg.templ(std::string(kPiecePathPrefix) + g.previewName) ||
      !reg.templ(std::string(kPiecePathPrefix) + g.pieceName) ||
      !reg.templ(std::string(kPiecePathPrefix) + kStackCellName))
    return false;
  score = g.score;
  scoreCount = g.scoreCount;
  level = g.level;
  speed = g.speed;
  for (const SavedCell& c : g.cells) createStackCell(c.minoIndex, {c.x, c.y, c.z});

  previewTetromino = createPiece(std::string(kPiecePathPrefix) + g.previewName,
                                 previewTetrominoPosition, tetromino_Preview_gr.get());
  if (previewTetromino) {
    const auto cells = previewTetromino->children();
    // Bounded by both lists, so a save with fewer colours than the piece has cells leaves the rest
    // as createPiece made them, and surplus colours are ignored.
    for (size_t i = 0; i < cells.size() && i < g.previewColors.size(); ++i)
      setMinoColor(*cells[i], g.previewColors[i]);
    previewTetromino->localPosition = {0, 0, 0};
    RePositionPreviewTetromino(true);
    ScaleDownPreviewTetromino();
  }
  fallingTetromino = createPiece(std::string(kPiecePathPrefix) + g.pieceName,
                                 fallingTetrominoPosition, tetromino_Falling_gr.get());
  if (fallingTetromino) {
    const auto cells = fallingTetromino->children();
    for (size_t i = 0; i < cells.size() && i < g.pieceColors.size(); ++i)
      setMinoColor(*cells[i], g.pieceColors[i]);
    RePositionFallingTetromino(true);
    // Enabled last, once the piece has its saved colours and its place.
    if (auto* t = fallingTetromino->getComponent<VorovUvTetromino>()) t->setEnabled(true);
  }
  return true;
}

void VorovUvInGame::DeleteFile() {
  saveSlot().remove();
}

}  // namespace vorovuv
