/*
 * Settles one stack cell by moving it up its column, a row at a time, until the next place is
 * taken or the top row is reached. Each move first books the destination in the controller's grid,
 * then slides the cell there over several frames. The controller starts a pass through DropToFloor
 * and polls the two flags to learn when the stack is at rest.
 */
#include "vorovuv/vorovuv_mino.h"

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/screen.h"
#include "vorovuv/vorovuv_in_game.h"

namespace vorovuv {

namespace {
constexpr float kStepProgress = 0.25f;  // a move of one place takes five frames
}

void VorovUvMino::start() {
  controller();
}

VorovUvInGame* VorovUvMino::controller() {
  if (!vorovUvInGame) vorovUvInGame = screen().requireComponent<VorovUvInGame>();
  return vorovUvInGame.get();
}

eng::Vec3 VorovUvMino::RoundVector(eng::Vec3 vect) {
  const eng::Vec3 r = VorovUvInGame::Round(vect);
  return {r.x, r.y, 0};
}

void VorovUvMino::DropToFloor() {
  startRoutine(DropToFloor_Coroutine());
}

eng::Routine VorovUvMino::DropToFloor_Coroutine() {
  VorovUvInGame* game = controller();
  const eng::Vec3 start = RoundVector(object().position());
  const int column = static_cast<int>(start.x);
  int target = static_cast<int>(start.y) + 1;
  while (target < game->well.gridHeight && game->GridIsEmpty(column, target)) {
    forcedDownwards = true;
    // The grid shows the cell at its destination while it is still on its way.
    game->GridClear(static_cast<float>(column), static_cast<float>(target - 1));
    game->GridAdd(static_cast<float>(column), static_cast<float>(target), &object());
    const eng::Vec3 from{static_cast<float>(column), static_cast<float>(target - 1), 0};
    const eng::Vec3 to{static_cast<float>(column), static_cast<float>(target), 0};
    for (float progress = 0; progress <= 1.0f; progress += kStepProgress) {
      object().setPosition(from + (to - from) * progress);
      // Steps of 0.25 add up exactly in floating point, so the comparison with 0.5 holds once per
      // move, on the third frame.
      if (progress == 0.5f)
        screen().instantiate(game->look.block_glow, object().position() + eng::Vec3{0, 0, 0.25f});
      co_await eng::nextFrame();
      // The controller or the cell may have gone during the frame, so both are checked again
      // before further use.
      game = vorovUvInGame.get();
      if (!game || object().destroyed()) co_return;
    }
    object().setPosition(to);
    screen().instantiate(game->look.block_glow, {to.x, to.y, 0.25f});
    ++target;
  }
  // A cell stopped by another is at rest at once; one in the top row keeps its flags for another
  // 0.25 s.
  if (target < game->well.gridHeight) {
    activelyFalling = false;
    forcedDownwards = false;
  }
  co_await eng::seconds(0.25);
  activelyFalling = false;
  forcedDownwards = false;
}

void VorovUvMino::dumpFields(nlohmann::json& out) const {
  out["activelyFalling"] = activelyFalling;
  out["forcedDownwards"] = forcedDownwards;
}

}  // namespace vorovuv
