#include "block/block_key_play.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "block/block_in_game.h"
#include "block/block_tetromino.h"
#include "block/landing_ghost.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace block {

namespace {
constexpr float kMarkerZ = 0.9f;  // behind the slot's piece
}  // namespace

void BlockKeyPlay::awake() {
  blockInGame_ = screen().requireComponent<BlockInGame>();
  ghost_ = screen().requireComponent<LandingGhost>();
}

BlockTetromino* BlockKeyPlay::slotPiece(int slot) const {
  BlockInGame* game = blockInGame_.get();
  const eng::Ref<eng::Object>* slots[] = {&game->offer.SpawnTetromino_01,
                                          &game->offer.SpawnTetromino_02,
                                          &game->offer.SpawnTetromino_03};
  eng::Object* o = slots[std::clamp(slot, 0, 2)]->get();
  if (!o || o->destroyed()) return nullptr;
  auto* piece = o->getComponent<BlockTetromino>();
  auto* box = o->getComponent<eng::BoxCollider>();
  // Touchable only: not while it grows in, nor during sweeps and explosions.
  if (!piece || !piece->enabled() || !box || !box->enabled()) return nullptr;
  return piece;
}

void BlockKeyPlay::noteInputKind() {
  const eng::Input& in = input();
  if (in.pointerDown) keysInUse = false;
  // The pad arrives as these same keys.
  for (eng::Key k : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down,
                     eng::Key::Return, eng::Key::Tab, eng::Key::Escape, eng::Key::Back})
    if (in.keyDown(k)) keysInUse = true;
}

void BlockKeyPlay::update() {
  noteInputKind();
  BlockInGame* game = blockInGame_.get();
  const bool playing = game->gameControlsClaim() != eng::kClaimNone;
  BlockTetromino* held = held_.get();
  if (held && (!playing || !held->held())) {
    drop(true);  // the menu opened, the game ended, or the pointer took it
    held = nullptr;
  }
  if (!playing) {
    if (marker) marker->setActive(false);
    return;
  }
  const eng::Input& in = input();
  if (held) {
    eng::Vec2 step{};
    if (in.keyDown(eng::Key::Left)) step.x -= 1;
    if (in.keyDown(eng::Key::Right)) step.x += 1;
    if (in.keyDown(eng::Key::Up)) step.y += 1;
    if (in.keyDown(eng::Key::Down)) step.y -= 1;
    if (step.x != 0 || step.y != 0) moveHeld(cell_ + step);
    if (in.keyDown(eng::Key::Return)) drop(false);
  } else {
    if (in.keyDown(eng::Key::Left)) choose(-1);
    if (in.keyDown(eng::Key::Right)) choose(+1);
    if (!slotPiece(selected)) choose(+1);  // the chosen slot emptied: the next full one
    if (in.keyDown(eng::Key::Return))
      if (BlockTetromino* piece = slotPiece(selected)) pickUp(*piece);
  }
  showMarker();
}

void BlockKeyPlay::choose(int step) {
  for (int i = 1; i <= 3; ++i) {
    const int slot = ((selected + step * i) % 3 + 3) % 3;
    if (slotPiece(slot)) {
      selected = slot;
      return;
    }
  }
}

void BlockKeyPlay::pickUp(BlockTetromino& piece) {
  const eng::Camera& cam = screen().camera();
  const eng::Vec2 home = eng::worldToScreen(cam, engine().display(), piece.object().position());
  piece.onPointerDown(eng::PointerEvent{home, piece.object().position()});
  held_ = &piece;
  moveHeld(kStartCell);
}

void BlockKeyPlay::moveHeld(eng::Vec2 cell) {
  BlockTetromino* piece = held_.get();
  BlockInGame* game = blockInGame_.get();
  if (!piece) return;
  const float top = static_cast<float>(std::max(game->board.gridWidth, game->board.gridHeight) - 1);
  cell_ = {std::clamp(cell.x, 0.0f, top), std::clamp(cell.y, 0.0f, top)};
  // A drag to the screen point that puts the piece's origin on the cell, through
  // the same offset the press fixed.
  const eng::Vec3 want{cell_.x, cell_.y + kHover, 0};
  const eng::Vec3 pointer = want - piece->offset;
  const eng::Vec2 px = eng::worldToScreen(screen().camera(), engine().display(), pointer);
  piece->onDrag(eng::PointerEvent{px, pointer});
  ghost_->show(piece->object());
}

void BlockKeyPlay::drop(bool cancel) {
  BlockTetromino* piece = held_.get();
  held_.reset();
  ghost_->hide();
  if (!piece || !piece->held()) return;
  if (cancel) {
    // The menu opened or the game ended: the piece is simply back in its slot.
    piece->CancelDrag();
    return;
  }
  if (!piece->CheckIsValidPosition()) {
    piece->RefuseDrop();  // it shakes where it is, then glides home
    return;
  }
  const eng::Vec3 at = piece->object().position();
  piece->onPointerUp(
      eng::PointerEvent{eng::worldToScreen(screen().camera(), engine().display(), at), at});
}

void BlockKeyPlay::showMarker() {
  if (!marker) return;
  BlockInGame* game = blockInGame_.get();
  const bool shown = keysInUse && !held_ && slotPiece(selected);
  marker->setActive(shown);
  if (!shown) return;
  // On the slot itself, not on its piece's nudged home: the marker's height
  // fits the tray, which stays clear of the bottom banner in every band.
  const eng::Vec2 slots[] = {game->offer.SpawnTetrominoPosition_01,
                             game->offer.SpawnTetrominoPosition_02,
                             game->offer.SpawnTetrominoPosition_03};
  const eng::Vec2 at = slots[std::clamp(selected, 0, 2)];
  marker->setPosition({at.x, at.y, kMarkerZ});
}

void BlockKeyPlay::dumpFields(nlohmann::json& out) const {
  out["selected"] = selected;
  out["keysInUse"] = keysInUse;
  out["holding"] = static_cast<bool>(held_);
  out["cell"] = {cell_.x, cell_.y};
}

}  // namespace block
