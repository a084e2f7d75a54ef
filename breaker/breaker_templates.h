#pragma once
// Breaker's templates under "prefab/Breaker/": the ball, the brick, the
// obstacle, the bullet, the eight falling power-ups and the brick burst (and
// the shared paddle burst while nobody else has it).

#include "engine/engine.h"

namespace breaker {

// Brick and obstacle size before the lattice scale: a cell of the lattice is
// one unit square at that scale, the brick fills its width.
inline constexpr float kBrickWidth = 0.98f;
inline constexpr float kBrickHeight = 0.62f;
inline constexpr float kBallRadius = 0.17f;
// The inner edges of the field's side walls and its top wall (world x, y).
inline constexpr float kFieldLeft = -0.5f, kFieldRight = 9.5f, kFieldTop = 9.95f;

void registerTemplates(eng::Registry& registry);

}  // namespace breaker
