/*
 * Carries one offered piece from the press to its landing or its return to the slot. A press lifts
 * it, drags move it with the landing ghost, and the release either copies its cells to the board
 * and lets the game clear, score and refill, or starts a glide home. At most one of held_,
 * shaking_ and gliding_ is set at a time: the pointer methods handle the first, update() plays out
 * the other two on real time. start() must have recorded the home before a piece is picked up.
 */
#include "block/block_tetromino.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "block/block_in_game.h"
#include "block/landing_ghost.h"
#include "block/pieces.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"

namespace block {

namespace {

// Sign per number of rows and columns completed by one placement (1 to 6).
constexpr std::array<const char*, 6> kLineSigns = {"prefab/sign_1_line", "prefab/sign_2_line",
                                                   "prefab/sign_3_line", "prefab/sign_4_line",
                                                   "prefab/sign_5_line", "prefab/sign_6_line"};
// Smaller z is nearer the camera: the sign stands in front of the board, and the glow just in
// front of the landed cells at 0.5.
constexpr float kSignZ = -0.9f;
constexpr float kGlowZ = 0.25f;

}  // namespace

void BlockTetromino::start() {
  blockInGame = screen().findComponent<BlockInGame>();
  soundController = screen().findComponent<sound::SoundController>();
  spawnPosition = object().position();
  spawnScale = {0.5f, 0.5f, 0.5f};
  homed_ = true;
}

// Puts the piece home at once and leaves the state flags alone; the caller clears them.
void BlockTetromino::goHome() {
  object().setPosition(spawnPosition);
  object().localScale = spawnScale;
  ScaleUpEachMino();
}

// Only sets the glide up; update() does the moving. The start point includes the held depth, so z
// eases back along with x and y.
void BlockTetromino::glideHome() {
  // At the slot's size from the start; only the place eases towards home.
  object().localScale = spawnScale;
  ScaleUpEachMino();
  glideFrom_ = object().position();
  glideAge_ = 0;
  gliding_ = true;
}

// Shifts each cell's order by a fixed amount instead of setting it, so the check against overUi_
// is essential: raising twice would leave the cells too high after one lowering.
void BlockTetromino::drawOverUi(bool on) {
  if (on == overUi_) return;
  overUi_ = on;
  for (eng::Object* c : object().children())
    if (auto* r = c->getComponent<eng::SpriteRenderer>())
      r->sortingOrder += on ? eng::kOverUiOrder : -eng::kOverUiOrder;
}

// The piece keeps its held size while it shakes; glideHome() shrinks it when the shake is over.
void BlockTetromino::RefuseDrop() {
  if (!held_) return;
  held_ = false;
  if (LandingGhost* g = ghost()) g->hide();
  if (BlockInGame* game = blockInGame.get())
    game->playSound(&sound::SoundController::Play_Block_BadMove);
  shakeAt_ = object().position();
  shakeAge_ = 0;
  shaking_ = true;
}

void BlockTetromino::update() {
  // Back home (or landed) a piece is drawn with the board again.
  drawOverUi(lifted());
  if (shaking_) {
    shakeAge_ += static_cast<float>(time().unscaledDeltaTime);
    const float t = shakeAge_ / kShakeSeconds;
    if (t >= 1) {
      shaking_ = false;
      // Back to the centre of the swings first, because glideHome() takes the current position as
      // its start.
      object().setPosition(shakeAt_);
      glideHome();
      return;
    }
    // Three quick swings side to side, dying away.
    constexpr float kTurns = 3 * 2 * 3.14159265f;
    // Three full sine waves under a fading width: at t = 1/12 the sine is 1 and dx is 0.18 * 11/12
    // = 0.165; at t = 1 it would be 0.
    const float dx = kShakeWidth * (1 - t) * std::sin(t * kTurns);
    object().setPosition(shakeAt_ + eng::Vec3{dx, 0, 0});
    return;
  }
  if (!gliding_) return;
  glideAge_ += static_cast<float>(time().unscaledDeltaTime);
  const float t = std::min(1.0f, glideAge_ / kGlideSeconds);
  if (t >= 1) {
    gliding_ = false;
    object().setPosition(spawnPosition);
    return;
  }
  // Eased out (cubic): quick away from the drop, gentle into the slot. The
  // home is read every frame, so a tray that moves meanwhile is followed.
  const float u = 1 - t;
  // Halfway through the time u is 0.5 and e is 1 - 0.125 = 0.875, so seven eighths of the way is
  // already done.
  const float e = 1 - u * u * u;
  object().setPosition(glideFrom_ + (spawnPosition - glideFrom_) * e);
}

// A gliding piece already has its slot size and needs only its place; a shaking or held one is
// still at full size and needs goHome() for both. Clearing held_ also makes the drags and the
// release that may still follow do nothing.
void BlockTetromino::CancelDrag() {
  if (gliding_) {
    gliding_ = false;
    object().setPosition(spawnPosition);
  }
  if (shaking_) {
    shaking_ = false;
    goHome();
  }
  if (!held_) return;
  held_ = false;
  if (LandingGhost* g = ghost()) g->hide();
  goHome();
}

// Before start() has run there is no recorded home, so only the object moves, and start() then
// records the shifted place.
void BlockTetromino::moveHome(float dy) {
  if (homed_) spawnPosition.y += dy;
  // A held piece follows the pointer and a gliding one heads for its home:
  // either gets to the new place on its own.
  if (lifted()) return;
  eng::Vec3 p = object().position();
  p.y += dy;
  object().setPosition(p);
}

// The depth comes from screenPoint, so a press must have filled that in first. As the same depth
// is used at the press and in each drag, it cancels out and the piece stays at kHeldZ.
eng::Vec3 BlockTetromino::pointerWorld(eng::Vec2 screenPx) const {
  eng::Vec3 w = eng::screenToWorld(screen().camera(), engine().display(), screenPx);
  w.z = screenPoint.z;
  return w;
}

void BlockTetromino::onPointerDown(const eng::PointerEvent& e) {
  if (blockInGame) blockInGame->playSound(&sound::SoundController::Play_Block_Pick);
  // Despite its name this is where the piece stands now, which in a glide or a shake is not its
  // slot.
  const eng::Vec3 home = object().position();
  const eng::Vec2 px = eng::worldToScreen(screen().camera(), engine().display(), home);
  screenPoint = {px.x, px.y, home.z};
  object().localScale = {1, 1, 1};
  ScaleDownEachMino();
  // Caught on its way home, it is lifted from where it is now.
  const eng::Vec3 from = gliding_   ? home
                         : shaking_ ? shakeAt_ - eng::Vec3{0, kLift, 0}
                                    : spawnPosition;
  gliding_ = shaking_ = false;
  // A shaking piece was already lifted, so the lift was taken off above: shakeAt_.y of 5 gives
  // 1.5, and 1.5 + 3.5 is 5 again.
  object().setPosition({from.x, from.y + kLift, kHeldZ});
  // Keeps the distance between pointer and piece, so the first drag does not make it jump. It has
  // to be taken after the piece is lifted.
  offset = object().position() - pointerWorld(e.screenPos);
  held_ = true;
  drawOverUi(true);
}

void BlockTetromino::onDrag(const eng::PointerEvent& e) {
  if (!held_) return;
  object().setPosition(pointerWorld(e.screenPos) + offset);
  if (LandingGhost* g = ghost()) g->show(object());
}

// An unsuccessful search is repeated on the next call and gives null, which callers must check.
LandingGhost* BlockTetromino::ghost() {
  if (!ghost_) ghost_ = screen().findComponent<LandingGhost>();
  return ghost_.get();
}

// A piece that does not fit changes nothing on the board. One that fits is copied to the board
// before lines are looked for, so that its own cells count towards them.
void BlockTetromino::onPointerUp(const eng::PointerEvent&) {
  if (!held_) return;
  held_ = false;
  if (LandingGhost* g = ghost()) g->hide();
  BlockInGame* game = blockInGame.get();
  if (!game || !CheckIsValidPosition()) {
    glideHome();
    if (game) game->playSound(&sound::SoundController::Play_Block_BadMove);
    return;
  }
  SnapRoundPosition();
  ScaleUpEachMino();
  if (mode::GameMode::Global_Match3_Bool) {
    game->FindWhatToDelete();
  } else {
    game->DeleteRow();
    game->DeleteStolb();
    if (!game->board.IsFullRowAtBool && !game->board.IsFullStolbAtBool)
      game->playSound(&sound::SoundController::Play_Block_Move);
    game->UpdateScore();
    // Resets the count of completed lines, so whatever needs this turn's count must run before it.
    PozdravlenieShow();
    if (mode::GameMode::Global_Block_Bomb_Game_Bool) {
      game->Moves_Count_For_Bomb_Func();
      game->BombCountDown();
    }
  }
  game->SpawnTetromino();
  // The piece's cells are copied onto the board; the piece itself is done.
  setEnabled(false);
  screen().destroy(&object());
}

bool BlockTetromino::CheckIsValidPosition() const {
  return blockInGame && blockInGame->CheckIsValidPosition(object());
}

// Needs a valid blockInGame and a position already checked. The root is rounded first and the
// cells are read from it, so the piece keeps its shape: a root at (3.4, 6.7) goes to (3, 7), and
// its cell at offset (1, 0) to (4, 7).
void BlockTetromino::SnapRoundPosition() {
  if (auto* c = object().getComponent<eng::BoxCollider>()) c->setEnabled(false);
  const eng::Vec3 p = object().position();
  const eng::Vec2 r = BlockInGame::Round(p.xy());
  object().setPosition({r.x, r.y, kLandedZ});
  BlockInGame& game = *blockInGame;
  for (eng::Object* cell : object().children()) {
    const eng::Vec3 w = cell->position();
    const eng::Vec2 at = BlockInGame::Round(w.xy());
    // A cell without this component lands with index 0. The glow appears only where
    // createBoardCell() reports success.
    const auto* index = cell->getComponent<gamekit::BlockMinoIndex>();
    // Cells sit on whole numbers; only float noise of the rotation is dropped.
    if (game.createBoardCell(index ? index->minoIndex : 0, {at.x, at.y, w.z}))
      screen().instantiate(game.look.block_glow, {at.x, at.y, kGlowZ});
  }
}

// Shrinks the cells about their own centres; their spacing stays, which opens gaps of 0.15 between
// them while the piece is held.
void BlockTetromino::ScaleDownEachMino() {
  for (eng::Object* c : object().children())
    c->localScale = {kHeldCellScale, kHeldCellScale, kHeldCellScale};
}

void BlockTetromino::ScaleUpEachMino() {
  for (eng::Object* c : object().children()) c->localScale = {1, 1, 1};
}

void BlockTetromino::PozdravlenieShow() {
  BlockInGame& game = *blockInGame;
  // The root's snapped place, moved one cell inwards at the board's edges: x = 0 becomes 1 and x =
  // 9 becomes 8.
  eng::Vec3 p = object().position();
  if (p.x < 1) p.x += 1;
  if (p.x > 8) p.x -= 1;
  if (p.y < 1) p.y += 1;
  if (p.y > 8) p.y -= 1;
  const eng::Vec3 at{p.x, p.y, kSignZ};
  const int32_t n = game.board.numberOfRowsThisTurn;
  if (n == 1) {
    // One line gets its sign alone; two to six add the sparkle, so n = 3 shows prefab/sign_3_line
    // from index 2. Any other count shows nothing, but is still reset below.
    screen().instantiate(kLineSigns[0], at);
  } else if (n >= 2 && n <= 6) {
    screen().instantiate(game.look.particle_pozdr, at);
    screen().instantiate(kLineSigns[static_cast<size_t>(n - 1)], at);
  }
  game.board.numberOfRowsThisTurn = 0;
}

void BlockTetromino::dumpFields(nlohmann::json& out) const {
  out["spawnPosition"] = {spawnPosition.x, spawnPosition.y, spawnPosition.z};
  out["held"] = held_;
  out["gliding"] = gliding_;
  out["shaking"] = shaking_;
}

}  // namespace block
