#pragma once
// The "BreakerGame" screen: builder and registration of the screen and its
// templates.

#include "engine/engine.h"

namespace breaker {

inline constexpr const char* kScreenName = "BreakerGame";

void buildBreakerGame(eng::Screen& screen);
// The screen "BreakerGame" and every template it instantiates.
void registerAll(eng::Registry& registry);

}  // namespace breaker
