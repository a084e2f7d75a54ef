#include "breaker/breaker_arrow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_templates.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace breaker {

namespace {

constexpr float kPi = 3.14159265358979f;
// Degrees per second the held Left and Right keys turn the aim.
constexpr float kKeyTurnSpeed = 90;

// The shortest signed turn from a to b, in degrees.
float shortestTurn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

void Breaker_Arrow::ArrowDirectionAtStart() {
  if (Arrow) Arrow->localRotation = ArrowStartDirection.z;
  // Every serve starts aimed where the arrow points: an aim left over from an
  // earlier serve would send a tap's ball where the arrow does not show.
  ArrowAngle = ArrowStartDirection.z;
  TouchDirection = ClampTouchDirection = {0, 0};
}

void Breaker_Arrow::aimAt(eng::Vec2 world, float gameDt) {
  ArrowDirectionAssigned_Bool = false;
  if (!Arrow) return;
  const eng::Vec3 a = Arrow->position();
  TouchDirection = {world.x - a.x, world.y - a.y};
  ClampTouchDirection = {std::clamp(TouchDirection.x, -kClampX, kClampX),
                         std::clamp(TouchDirection.y, kClampYMin, kClampYMax)};
  ArrowAngle = std::atan2(ClampTouchDirection.y, ClampTouchDirection.x) * 180.0f / kPi;
  // Spherical interpolation about the screen's axis is a turn along the shorter way.
  const float t = std::clamp(ArrowSpeed * gameDt, 0.0f, 1.0f);
  Arrow->localRotation += shortestTurn(Arrow->localRotation, ArrowAngle) * t;
}

bool Breaker_Arrow::startsAim(eng::Vec2 world) const {
  // The waiting ball sits on the arrow's holder; the paddle's strip is below it.
  return world.y >= object().position().y - kBallRadius;
}

void Breaker_Arrow::onPointerDown(const eng::PointerEvent& e) {
  const eng::Vec3 w = eng::screenToWorld(screen().camera(), engine().display(), e.screenPos);
  aiming_ = startsAim(w.xy());
}

void Breaker_Arrow::onDrag(const eng::PointerEvent& e) {
  if (!aiming_) return;
  const eng::Vec3 w = eng::screenToWorld(screen().camera(), engine().display(), e.screenPos);
  aimAt(w.xy(), static_cast<float>(time().deltaTime));
}

void Breaker_Arrow::onPointerUp(const eng::PointerEvent&) {
  const bool aimed = aiming_;
  aiming_ = false;
  // A drag along the paddle's strip is a newcomer moving the paddle: no launch.
  if (!aimed) return;
  // A finger lifted after the game froze (the app went to the background
  // mid-aim) lifts under the options menu: it must not serve behind it.
  if (time().timeScale <= 0) return;
  // The arrow turns towards the finger over a few frames; at the release it
  // shows where the ball goes, which is where the finger pointed.
  if (Arrow && (ClampTouchDirection.x != 0 || ClampTouchDirection.y != 0))
    Arrow->localRotation = ArrowAngle;
  ArrowDirectionAssigned_Bool = true;
}

void Breaker_Arrow::update() {
  // Keyboard play: Left and Right turn the aim within the same clamps as a
  // drag, Space or Return launches (a pad's D-pad, stick and A arrive as these
  // keys); not while the game is frozen under a menu.
  if (time().timeScale <= 0) return;
  const int dir = (input().keyThisFrame(eng::Key::Left) ? 1 : 0) -
                  (input().keyThisFrame(eng::Key::Right) ? 1 : 0);
  if (dir != 0 && Arrow) {
    const float angle = std::clamp(
        Arrow->localRotation + dir * kKeyTurnSpeed * static_cast<float>(time().deltaTime),
        minAngle(), 180.0f - minAngle());
    Arrow->localRotation = angle;
    ArrowAngle = angle;
    const float r = angle * kPi / 180.0f;
    ClampTouchDirection = {std::cos(r), std::sin(r)};
  }
  if (input().keyDown(eng::Key::Space) || input().keyDown(eng::Key::Return))
    ArrowDirectionAssigned_Bool = true;
}

eng::Vec2 Breaker_Arrow::launchDirection() const {
  // Along the finger's clamped direction, which a quick flick reaches before
  // the turning arrow does (the release shows it on the arrow).
  const float len = std::hypot(ClampTouchDirection.x, ClampTouchDirection.y);
  if (len > 0) return {ClampTouchDirection.x / len, ClampTouchDirection.y / len};
  // A tap with no drag: the way the arrow shows.
  if (!Arrow) return {0, 1};
  const float r = Arrow->localRotation * kPi / 180.0f;
  const float shown = std::atan2(std::sin(r), std::cos(r)) * 180.0f / kPi;
  const float angle = std::clamp(shown, minAngle(), 180.0f - minAngle()) * kPi / 180.0f;
  return {std::cos(angle), std::sin(angle)};
}

float Breaker_Arrow::minAngle() {
  return std::atan2(kClampYMin, kClampX) * 180.0f / kPi;
}

void Breaker_Arrow::dumpFields(nlohmann::json& out) const {
  out["ArrowAngle"] = ArrowAngle;
  out["ClampTouchDirection"] = {ClampTouchDirection.x, ClampTouchDirection.y};
  out["ArrowDirectionAssigned_Bool"] = ArrowDirectionAssigned_Bool;
}

}  // namespace breaker
