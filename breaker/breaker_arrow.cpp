#include "breaker/breaker_arrow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "breaker/breaker_game_controller.h"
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

void Breaker_Arrow::awake() {
  controller_ = screen().findComponent<Breaker_GameController>();
}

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

void Breaker_Arrow::onDrag(const eng::PointerEvent& e) {
  const eng::Vec3 w = eng::screenToWorld(screen().camera(), engine().display(), e.screenPos);
  aimAt(w.xy(), static_cast<float>(time().deltaTime));
}

void Breaker_Arrow::onPointerUp(const eng::PointerEvent&) {
  // A finger lifted after the game froze (the app went to the background
  // mid-aim) lifts under the options menu: it must not serve behind it.
  if (time().timeScale <= 0) return;
  ArrowDirectionAssigned_Bool = true;
}

void Breaker_Arrow::update() {
  // Keyboard play: Left and Right turn the aim within the same clamps as a
  // drag, Space or Return launches (a pad's D-pad, stick and A arrive as these
  // keys); not while the game is frozen under a menu.
  if (time().timeScale <= 0) return;
  const int dir = (input().key(eng::Key::Left) ? 1 : 0) - (input().key(eng::Key::Right) ? 1 : 0);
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
  // The ball leaves along the arrow as drawn. The arrow turns towards the
  // finger over a few frames, so a quick flick can end before it gets there;
  // the launch then follows what the player saw, not the finger.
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
