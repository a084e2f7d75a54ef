#pragma once
// The field's walls as play builds them: two side walls and a top wall around
// the lattice (inner edges kFieldLeft, kFieldRight and kFieldTop), drawn with
// one picture under a "walls_gr" group. Play's walls are solid (tagged and
// with colliders, so the ball bounces off them); the editor's are only drawn.

#include "engine/engine.h"
#include "engine/object.h"

namespace breaker {

struct FieldWalls {
  eng::Object* group = nullptr;  // "walls_gr"
  eng::Object* left = nullptr;   // "Breaker_Wall_Left"
  eng::Object* right = nullptr;  // "Breaker_Wall_Right"
  eng::Object* top = nullptr;    // "Breaker_Wall_Top"
};

// Builds the walls under parent (null: the screen's root); the side walls
// reach down to bottom (world y in the parent's units).
FieldWalls buildFieldWalls(eng::Screen& s, eng::Object* parent, float bottom, bool solid);

}  // namespace breaker
