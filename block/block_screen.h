#pragma once
// The "BlockGame" screen: builder and registration of the screen and its
// templates.

#include "engine/engine.h"

namespace block {

inline constexpr const char* kScreenName = "BlockGame";

void buildBlockGame(eng::Screen& screen);
// The screen "BlockGame" and every template it instantiates.
void registerAll(eng::Registry& registry);

}  // namespace block
