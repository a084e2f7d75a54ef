#pragma once
// The Breaker controller's state by concern, as the tests reach it: a renamed
// group or field changes here, not in every test.

#include "breaker/breaker_game_controller.h"

namespace breaker_test {

using Game = breaker::Breaker_GameController;

inline Game::Tuning& tuningOf(Game& g) {
  return g.tuning;
}
inline Game::Field& fieldOf(Game& g) {
  return g.field;
}
inline Game::Play& playOf(Game& g) {
  return g.play;
}
inline Game::Flow& flowOf(Game& g) {
  return g.flow;
}
inline Game::Scene& sceneOf(Game& g) {
  return g.scene;
}
inline gamekit::GameOverlay& overlayOf(Game& g) {
  return g.overlay;
}

}  // namespace breaker_test
