#pragma once
// The VorovUv templates: every piece under "prefab/BL_CLR_Tetromino/", the stack
// cell "prefab/BL_CLR_Tetromino/block_pole", the glow mark and the burst.

#include "engine/engine.h"

namespace vorovuv {

inline constexpr const char* kGlowTemplate = "prefab/VorovUv/block_glow";
inline constexpr const char* kBurstTemplate = "prefab/VorovUv/mino_burst";

void registerTemplates(eng::Registry& registry);

}  // namespace vorovuv
