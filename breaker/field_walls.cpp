/*
 * Places the left, right and top walls around the brick field from the field's inner edges and a
 * given lower end, all through one helper that draws a wall and, for a solid field, also tags it
 * and gives it a collider.
 */
#include "breaker/field_walls.h"

#include <string>

#include "breaker/breaker_tags.h"
#include "breaker/breaker_templates.h"
#include "engine/collider.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"

namespace breaker {

namespace {

constexpr float kWallThickness = 0.6f;

eng::Object* wall(eng::Screen& s, eng::Object* parent, const std::string& name, eng::Vec3 centre,
                  eng::Vec2 size, bool solid) {
  auto* w = eng::ui::picture(s, parent, name, "panel_dark", centre, size, {}, -5);
  if (solid) {
    w->tag = kTagWall;
    w->addComponent<eng::BoxCollider>(size);
  }
  return w;
}

}  // namespace

FieldWalls buildFieldWalls(eng::Screen& s, eng::Object* parent, float bottom, bool solid) {
  FieldWalls w;
  w.group = s.createObject("walls_gr", parent);
  // The sides run up to the top wall's outer edge, so the corners have no gap. With bottom -3.85
  // the height is 9.95 + 0.6 + 3.85 = 14.4 and the centre 3.35.
  const float sideHeight = kFieldTop + kWallThickness - bottom;
  const float sideY = bottom + sideHeight / 2;
  w.left = wall(s, w.group, "Breaker_Wall_Left", {kFieldLeft - kWallThickness / 2, sideY, 0},
                {kWallThickness, sideHeight}, solid);
  w.right = wall(s, w.group, "Breaker_Wall_Right", {kFieldRight + kWallThickness / 2, sideY, 0},
                 {kWallThickness, sideHeight}, solid);
  w.top = wall(s, w.group, "Breaker_Wall_Top",
               {(kFieldLeft + kFieldRight) / 2, kFieldTop + kWallThickness / 2, 0},
               {kFieldRight - kFieldLeft + 2 * kWallThickness, kWallThickness}, solid);
  return w;
}

}  // namespace breaker
