// VorovUvInGame: the save file, written when a new piece enters the well, read
// when the player resumes, deleted at game over.

#include <iterator>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "mode/mode.h"
#include "vorovuv/pieces.h"
#include "vorovuv/save_data.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv {

namespace {

// Far larger than any real save (140 cells); a bigger file is refused unread.
constexpr size_t kMaxSaveBytes = 64 * 1024;

// One entry per child, in child order, because restoring gives colour i to child i. A child
// without a colour component still adds a 0, so the later ones keep their places.
std::vector<int32_t> colorsOf(const eng::Object& piece) {
  std::vector<int32_t> out;
  for (eng::Object* c : piece.children()) {
    const auto* m = c->getComponent<gamekit::BlockMinoIndex>();
    out.push_back(m ? m->minoIndex : 0);
  }
  return out;
}

}  // namespace

// Also works without a preview or a piece, leaving their names and colours as SavedGame sets them;
// SaveFile refuses that case before it gets here.
SavedGame VorovUvInGame::snapshot() const {
  SavedGame g;
  g.score = progress.score;
  g.scoreCount = progress.scoreCount;
  g.level = progress.level;
  g.speed = progress.speed;
  for (eng::Object* cell : stackCells()) {
    const auto* m = cell->getComponent<gamekit::BlockMinoIndex>();
    g.cells.push_back({m ? m->minoIndex : 0, cell->localPosition.x, cell->localPosition.y,
                       cell->localPosition.z});
  }
  if (well.previewTetromino) {
    g.previewName = withoutClone(well.previewTetromino->name);
    g.previewColors = colorsOf(*well.previewTetromino);
  }
  if (well.fallingTetromino) {
    g.pieceName = withoutClone(well.fallingTetromino->name);
    g.pieceColors = colorsOf(*well.fallingTetromino);
  }
  return g;
}

void VorovUvInGame::SaveFile() {
  // Once play has ended nothing is written, so a finished game does not replace the save.
  if (!flow.VorovUvInGame_bool) return;
  if (!well.previewTetromino || !well.fallingTetromino) {
    engine().log().error("VorovUv save skipped: no preview or no piece in the well");
    return;
  }
  saveSlot().write(encodeSavedGame(snapshot()).bytes(), "VorovUv");
}

// Ends with a playable game on each path: the restored one, or a fresh one when the file is
// missing, unreadable, rejected by the decoder or refused by restoreSavedGame.
void VorovUvInGame::LoadFile() {
  if (!saveSlot().exists()) {
    mode::LoadGame_bool = false;
    startFresh();
    return;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  std::optional<SavedGame> g;
  if (saveSlot().read(kMaxSaveBytes, bytes, error)) {
    // Taken from this screen's own well and colour list, so those must be filled before loading;
    // the screen builder sets 10 columns, 14 rows and 9 pictures.
    const SaveLimits limits{well.gridWidth, well.gridHeight,
                            static_cast<int>(look.minoSpritePool.size())};
    g = decodeSavedGame(bytes, limits, error);
  }
  if (!g || !restoreSavedGame(*g)) {
    engine().log().error("VorovUv save file " + save_.savePath + " " + error + ": starting afresh");
    clearWell();
    startFresh();
    return;
  }
  showScore();
  showLevel();
  showSpeed();
  // The save holds the speed but not fallSpeed, so this has to come after the restore has put the
  // saved speed in place.
  AssignSpeedAttributes();
  flow.gameStarted = true;
}

// Does not empty the well itself, so it expects one with no cells or pieces in it. When it returns
// false, progress and well are as they were.
bool VorovUvInGame::restoreSavedGame(const SavedGame& g) {
  // Every template must exist before anything is placed, so a refusal leaves
  // nothing half-built.
  const auto& reg = engine().registry();
  if (!reg.templ(std::string(kPiecePathPrefix) + g.previewName) ||
      !reg.templ(std::string(kPiecePathPrefix) + g.pieceName) ||
      !reg.templ(std::string(kPiecePathPrefix) + kStackCellName))
    return false;
  progress.score = g.score;
  progress.scoreCount = g.scoreCount;
  progress.level = g.level;
  progress.speed = g.speed;
  for (const SavedCell& c : g.cells) createStackCell(c.minoIndex, {c.x, c.y, c.z});

  well.previewTetromino =
      createPiece(std::string(kPiecePathPrefix) + g.previewName, tuning_.previewTetrominoPosition,
                  well.tetromino_Preview_gr.get());
  if (well.previewTetromino) {
    const auto cells = well.previewTetromino->children();
    // Stops at the shorter of the two lists; cells beyond the saved colours keep the ones they
    // were created with.
    for (size_t i = 0; i < cells.size() && i < g.previewColors.size(); ++i)
      setMinoColor(*cells[i], g.previewColors[i]);
    // Overrides the position given at creation: the preview sits at the origin of its own group,
    // which carries the place and the scale.
    well.previewTetromino->localPosition = {0, 0, 0};
    RePositionPreviewTetromino(true);
    ScaleDownPreviewTetromino();
  }
  well.fallingTetromino =
      createPiece(std::string(kPiecePathPrefix) + g.pieceName, tuning_.fallingTetrominoPosition,
                  well.tetromino_Falling_gr.get());
  if (well.fallingTetromino) {
    const auto cells = well.fallingTetromino->children();
    for (size_t i = 0; i < cells.size() && i < g.pieceColors.size(); ++i)
      setMinoColor(*cells[i], g.pieceColors[i]);
    RePositionFallingTetromino(true);
    // Switched on last, when colours and position are set. Only the falling piece gets this; the
    // preview stays as it was created.
    if (auto* t = well.fallingTetromino->getComponent<VorovUvTetromino>()) t->setEnabled(true);
  }
  return true;
}

void VorovUvInGame::DeleteFile() {
  saveSlot().remove();
}

}  // namespace vorovuv
