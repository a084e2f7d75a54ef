#pragma once
// Block's templates: the eighteen pieces and the board cell (see
// kBlockTemplatePrefix in block/pieces.h), the landing glow, the cell burst,
// the line signs with their sparkle, the bomb, its burst and the blast of one
// that ends the game.

#include "engine/engine.h"

namespace block {

inline constexpr const char* kLandingGlowTemplate = "prefab/Bl_block_glow";
inline constexpr const char* kCellBurstTemplate = "prefab/Block/mino_burst";
inline constexpr const char* kSparkleTemplate = "prefab/Block/particle_pozdr";
inline constexpr const char* kBombBlastTemplate = "prefab/Block/Bomb_Blast";

void registerTemplates(eng::Registry& registry);

}  // namespace block
