#pragma once
// The screen's orthographic camera and the UI canvas, as plain maths over the
// display size in pixels (y down on screen, y up in world and canvas units).
//
// World: the camera shows 2 × halfHeight world units from bottom to top; the
// width follows the display's aspect ratio.
// Canvas: reference units 1080 × 1920, origin at the display centre, scaled by
// min(width / 1080, height / 1920) so the whole reference area is always visible.

#include "engine/math.h"

namespace eng {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;

struct Camera {
  Vec3 position{0, 0, -10};
  float halfHeight = 5;  // orthographic size
  Color background = Color::rgb(20, 24, 40);
};

struct Display {
  int width = 540;
  int height = 960;
  float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

// Pixels per world unit.
inline float pixelsPerUnit(const Camera& c, const Display& d) {
  return d.height / (2.0f * c.halfHeight);
}
inline Vec2 worldToScreen(const Camera& c, const Display& d, Vec3 w) {
  const float ppu = pixelsPerUnit(c, d);
  return {d.width * 0.5f + (w.x - c.position.x) * ppu,
          d.height * 0.5f - (w.y - c.position.y) * ppu};
}
inline Vec3 screenToWorld(const Camera& c, const Display& d, Vec2 s) {
  const float ppu = pixelsPerUnit(c, d);
  return {c.position.x + (s.x - d.width * 0.5f) / ppu, c.position.y + (d.height * 0.5f - s.y) / ppu,
          0};
}
// World units visible across the display.
inline float cameraHalfWidth(const Camera& c, const Display& d) {
  return c.halfHeight * d.aspect();
}

inline float canvasScale(const Display& d) {
  const float sx = d.width / kCanvasWidth, sy = d.height / kCanvasHeight;
  return sx < sy ? sx : sy;
}
inline Vec2 canvasToScreen(const Display& d, Vec3 c) {
  const float s = canvasScale(d);
  return {d.width * 0.5f + c.x * s, d.height * 0.5f - c.y * s};
}
inline Vec3 screenToCanvas(const Display& d, Vec2 p) {
  const float s = canvasScale(d);
  return {(p.x - d.width * 0.5f) / s, (d.height * 0.5f - p.y) / s, 0};
}
// Canvas units visible across the whole display (at least 1080 × 1920).
inline Vec2 canvasExtent(const Display& d) {
  const float s = canvasScale(d);
  return {d.width / s, d.height / s};
}

}  // namespace eng
