/*
 * Drives a block piece that rises through a well until something stops it. Update turns pointer
 * input, key input and elapsed time into moves and turns, which are tried on the object itself,
 * tested by CheckIsValidPosition, then either entered in the game's grid through UpdateGrid or
 * undone. Sideways and upward moves first pass a repeat gate that keeps separate state for the two
 * axes. A blocked rise sets landed, which stops further updates, and starts a coroutine that
 * replaces the piece with stack cells. Start has to run first, because it fetches the game
 * component that the moves dereference.
 */
#include "vorovuv/vorovuv_tetromino.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/hud.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_mino.h"

namespace vorovuv {

namespace {
// These are compared with the name of the object hit under the pointer, so they must match the
// button objects' names exactly or the buttons stop responding.
constexpr const char* kButtonUp = "button_up_gr";
constexpr const char* kButtonLeft = "button_left_gr";
constexpr const char* kButtonRight = "button_right_gr";
constexpr const char* kButtonRotate = "button_rotate_gr";

// Brings an angle into one turn. fmod keeps the sign of its input, so -90 stays -90 and needs the
// added 360 to become 270, while 450 becomes 90.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

void VorovUvTetromino::start() {
  vorovUvInGame = screen().requireComponent<VorovUvInGame>();
  soundController = screen().requireComponent<sound::SoundController>();
  if (mode::GameMode::Global_Match3_Bool) {
    allowRotation = true;
    limitRotation = false;
  }
  // Counting from now makes the first automatic rise wait a full interval instead of firing at
  // once.
  fall = static_cast<float>(time().time);
  VorovUvInGame* game = vorovUvInGame.get();
  // A new piece that already overlaps the stack or leaves the well ends the game, so only a
  // playable position is saved.
  if (CheckIsValidPosition())
    game->SaveFile();
  else
    game->GameOver();
}

std::string VorovUvTetromino::objectUnderPointer() const {
  const eng::Vec3 w = eng::screenToWorld(screen().camera(), engine().display(), input().pointerPos);
  eng::Collider* hit = screen().overlapPoint(w.xy());
  return hit ? hit->object().name : std::string{};
}

void VorovUvTetromino::update() {
  VorovUvInGame* game = vorovUvInGame.get();
  if (!game->flow.VorovUvInGame_bool || game->flow.isPaused || landed) return;
  const eng::Input& in = input();

  if (touchesThisFrame() == 1) {
    if (pointerHeldThisFrame()) {
      const std::string under = objectUnderPointer();
      if (under == kButtonUp)
        MoveUp();
      else if (under == kButtonLeft)
        MoveLeft();
      else if (under == kButtonRight)
        MoveRight();
    }
    // Reacts to the press alone, so holding the button turns the piece once.
    if (in.pointerDown && objectUnderPointer() == kButtonRotate) Rotate();
  }
  // The button's MoveUp may have landed the piece. Another MoveUp after that could start the
  // landing coroutine twice.
  if (landed) return;

  // fallSpeed is an interval in game seconds, so a smaller value rises faster. The automatic rise
  // uses the same gate as a held press; when refused, fall stays unchanged and the rise is tried
  // again on the next update.
  if (game->progress.fallSpeed <= static_cast<float>(time().time) - fall) MoveUp();
  if (landed) return;

  if (in.pointerUp) {
    const std::string under = objectUnderPointer();
    if (under == kButtonLeft || under == kButtonRight) resetHorizontal();
    if (under == kButtonUp) resetVertical();
  }
  // A key tapped within one frame moves once, then its release resets the
  // repeat as a longer press's would: moves first, resets after.
  if (in.keyThisFrame(eng::Key::Left))
    MoveLeft();
  else if (in.keyThisFrame(eng::Key::Right))
    MoveRight();
  if (landed) return;
  if (in.keyThisFrame(eng::Key::Up)) MoveUp();
  if (landed) return;
  if (in.keyDown(eng::Key::Down) || in.keyDown(eng::Key::Return)) Rotate();  // Return: a pad's A
  if (landed) return;

  if (in.keyUp(eng::Key::Right) || in.keyUp(eng::Key::Left)) resetHorizontal();
  if (in.keyUp(eng::Key::Up)) resetVertical();
  askForNextStep();
}

void VorovUvTetromino::askForNextStep() {
  const double scale = time().timeScale;
  if (scale <= 0) return;  // stopped: only input moves anything
  const eng::Input& in = input();
  if (in.pointerHeld || in.key(eng::Key::Left) || in.key(eng::Key::Right) || in.key(eng::Key::Up)) {
    engine().wakeWithin(0);  // the repeat gate counts frames
    return;
  }
  const VorovUvInGame* game = vorovUvInGame.get();
  const double sinceFall = time().time - fall;
  // The remaining wait is in game seconds, and dividing by the time scale gives real ones: an
  // interval of 1 with 0.4 elapsed at scale 2 wakes after 0.3. An overdue rise gives 0.
  engine().wakeWithin(std::max(0.0, (game->progress.fallSpeed - sinceFall) / scale));
}

// A press released again before the frame ran (a touchpad's tap-to-click, a
// very short tap) still held the button during this frame, as one touch: it
// moves or turns once, and its release resets the repeat as usual.
bool VorovUvTetromino::pointerHeldThisFrame() const {
  return input().pointerHeld || input().pointerDown;
}
int VorovUvTetromino::touchesThisFrame() const {
  const eng::Input& in = input();
  return in.pointerDown && in.touchCount == 0 ? 1 : in.touchCount;
}

void VorovUvTetromino::resetHorizontal() {
  movedImmediateHorizontal = false;
  horizontalTimer = 0;
  buttonDownWaitTimerHorizontal = 0;
}

void VorovUvTetromino::resetVertical() {
  movedImmediateVertical = false;
  verticalTimer = 0;
  buttonDownWaitTimerVertical = 0;
}

// The first call after a reset passes at once, later calls fill waitTimer, then repeatTimer. With
// frames of 0.03, a wait of 0.1 and an interval of 0.045, call 1 passes, four calls fill the wait,
// two fill the interval and call 8 passes. After that every third call passes, since only
// repeatTimer restarts.
bool VorovUvTetromino::passGate(bool& movedImmediate, float& waitTimer, float& repeatTimer,
                                float interval) {
  const float dt = static_cast<float>(time().deltaTime);
  if (!movedImmediate) {
    movedImmediate = true;
  } else if (waitTimer < buttonDownWaitMax) {
    waitTimer += dt;
    return false;
  } else if (repeatTimer < interval) {
    repeatTimer += dt;
    return false;
  }
  repeatTimer = 0;
  return true;
}

bool VorovUvTetromino::CheckIsValidPosition() {
  const VorovUvInGame* game = vorovUvInGame.get();
  for (eng::Object* cell : object().children()) {
    const eng::Vec3 p = VorovUvInGame::Round(cell->position());
    // Bounds come before the grid lookup, so it is asked only about places inside the well. With a
    // gridHeight of 20, row 19 is the last valid one.
    if (p.x < 0 || p.y < 0 || p.x >= game->well.gridWidth || p.y >= game->well.gridHeight)
      return false;
    const eng::Object* held = game->GetTransformAtGridPosition(p);
    // UpdateGrid enters the piece's own cells too, so places held by this object's children must
    // not count as blocked.
    if (held && held->parent() != &object()) return false;
  }
  return true;
}

void VorovUvTetromino::playMove() {
  gamekit::playSound(soundController, &sound::SoundController::Play_Brick_Move);
}

void VorovUvTetromino::moveSideways(int dx) {
  if (!passGate(movedImmediateHorizontal, buttonDownWaitTimerHorizontal, horizontalTimer,
                continuousHorizontalSpeed))
    return;
  // The move is made first because the check reads the cells' actual positions; a blocked one is
  // taken back before the grid hears of it.
  object().localPosition.x += static_cast<float>(dx);
  if (CheckIsValidPosition()) {
    vorovUvInGame->UpdateGrid(*this);
    playMove();
  } else {
    object().localPosition.x -= static_cast<float>(dx);
  }
}

void VorovUvTetromino::MoveLeft() {
  moveSideways(-1);
}
void VorovUvTetromino::MoveRight() {
  moveSideways(1);
}

void VorovUvTetromino::MoveUp() {
  if (!passGate(movedImmediateVertical, buttonDownWaitTimerVertical, verticalTimer,
                continuiusVerticalSpeed))
    return;
  object().localPosition.y += 1;
  if (CheckIsValidPosition()) {
    vorovUvInGame->UpdateGrid(*this);
    // Rises caused by time alone stay silent.
    if ((pointerHeldThisFrame() && objectUnderPointer() == kButtonUp) ||
        input().keyThisFrame(eng::Key::Up))
      playMove();
  } else {
    object().localPosition.y -= 1;
    // The piece stays in place, ignoring input, until the coroutine replaces it.
    landed = true;
    gamekit::playSound(soundController, &sound::SoundController::Play_Brick_Land);
    startRoutine(DestroyTetromino_Coroutine());
  }
  // Reached after a rise or a landing but not after a refused gate, so a manual rise also
  // postpones the next automatic one.
  fall = static_cast<float>(time().time);
}

void VorovUvTetromino::Rotate() {
  if (!allowRotation) return;
  auto turn = [this](float d) {
    object().localRotation = wrapDegrees(object().localRotation + d);
    // Cells turn back about their own centres so every picture stays upright.
    for (eng::Object* cell : object().children())
      cell->localRotation = wrapDegrees(cell->localRotation - d);
  };
  turn(90);
  if (CheckIsValidPosition()) {
    vorovUvInGame->UpdateGrid(*this);
    gamekit::playSound(soundController, &sound::SoundController::Play_Brick_Rotate);
  } else {
    // The opposite turn restores both the piece and its cells: a cell at 0 went to 270 and comes
    // back to 0.
    turn(-90);
  }
}

eng::Routine VorovUvTetromino::DestroyTetromino_Coroutine() {
  co_await eng::nextFrame();
  VorovUvInGame* game = vorovUvInGame.get();
  // The game or the piece may have gone during the awaited frame.
  if (!game || object().destroyed()) co_return;
  const std::string path = std::string(kPiecePathPrefix) + kStackCellName;
  for (eng::Object* cell : object().children()) {
    // The new cell is parented to the pole object, not to the piece, so it outlives the piece's
    // destruction below.
    eng::Object* pole =
        screen().instantiate(path, cell->position(), 0, game->well.tetromino_Pole_gr.get());
    if (!pole) continue;
    pole->name = withoutClone(pole->name);
    const auto* from = cell->getComponent<gamekit::BlockMinoIndex>();
    // The index carries the cell's picture over to its replacement; a cell without one falls back
    // to 0.
    const int32_t index = from ? from->minoIndex : 0;
    if (auto* to = pole->getComponent<gamekit::BlockMinoIndex>()) to->minoIndex = index;
    if (auto* s = pole->getComponent<eng::SpriteRenderer>()) s->sprite = game->minoSprite(index);
    const eng::Vec3 r = VorovUvInGame::Round(pole->position());
    game->GridAdd(r.x, r.y, pole);
    if (auto* m = pole->getComponent<VorovUvMino>()) m->setEnabled(true);
  }
  // Runs after the loop so that it sees the whole piece in the grid, not part of it.
  game->CheckPoleAfterLanded();
  screen().destroy(&object());
}

// The gate's flags are written without its timers, so a dump shows that a press has moved but not
// how far its repeat has counted.
void VorovUvTetromino::dumpFields(nlohmann::json& out) const {
  out["landed"] = landed;
  out["fall"] = fall;
  out["allowRotation"] = allowRotation;
  out["movedImmediateVertical"] = movedImmediateVertical;
  out["movedImmediateHorizontal"] = movedImmediateHorizontal;
}

}  // namespace vorovuv
