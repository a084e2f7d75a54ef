#pragma once
// The "VorovUvGame" screen: builder and registration of the screen and its
// templates.

#include "engine/engine.h"

namespace vorovuv {

inline constexpr const char* kScreenName = "VorovUvGame";

void buildVorovUvGame(eng::Screen& screen);
// The screen "VorovUvGame" and every template it instantiates.
void registerAll(eng::Registry& registry);

}  // namespace vorovuv
