/*
 * Turns drags and arrow keys into sideways moves of the paddle's holder. Both paths end in
 * moveTo(), which applies the clamps, and both are ignored until the ball is in play, so the serve
 * alone places the paddle before that.
 */
#include "breaker/breaker_paddle_gr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_paddle.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

void Breaker_PaddleGr::awake() {
  breaker_GameController = screen().requireComponent<Breaker_GameController>();
  breaker_Paddle = screen().requireComponent<Breaker_Paddle>();
  mousePosition = object().position();
}

void Breaker_PaddleGr::moveTo(float worldX) {
  // The limits apply to the paddle's edges, so they shift with its width: width 2 allows x from
  // 0.5 to 8.5, width 3 from 1 to 8.
  const float w = breaker_Paddle->width();
  const float lo = defaultLeftClamp + w / 2, hi = defaultRightClamp - w / 2;
  // std::clamp needs lo <= hi; a paddle wider than the field is centred instead.
  const float x = lo <= hi ? std::clamp(worldX, lo, hi) : (lo + hi) / 2;
  mousePosition = {x, paddleGrInitialY, paddleGrInitialZ};
  object().setPosition(mousePosition);
}

void Breaker_PaddleGr::onDrag(const eng::PointerEvent& e) {
  if (!breaker_GameController->flow.IsBallInGame_Bool) return;
  const eng::Vec3 world = eng::screenToWorld(screen().camera(), engine().display(), e.screenPos);
  moveTo(world.x);
}

void Breaker_PaddleGr::update() {
  if (!breaker_GameController->flow.IsBallInGame_Bool) return;
  // Both keys together cancel out.
  const int dir = (input().keyThisFrame(eng::Key::Right) ? 1 : 0) -
                  (input().keyThisFrame(eng::Key::Left) ? 1 : 0);
  if (dir == 0) return;
  moveTo(object().position().x + dir * keySpeed * static_cast<float>(time().deltaTime));
}

void Breaker_PaddleGr::dumpFields(nlohmann::json& out) const {
  out["mousePosition"] = {mousePosition.x, mousePosition.y, mousePosition.z};
}

}  // namespace breaker
