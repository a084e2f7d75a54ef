// Arbitrary bytes as a Breaker save file, resumed by the real game screen: a
// file the reader takes becomes the game it names (level, score, lives) with
// its level's field built, and a first broken brick keeps the score within
// its cap; any other file is deleted and a fresh game starts at level 1.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_screen.h"
#include "breaker/save_data.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/host.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine engine;
  static eng::Host host(engine);
  static const bool registered = [] {
    breaker::registerAll(engine.registry());
    engine.registry().addScreen("GameOver", [](eng::Screen& s) { s.createObject("stand_in"); });
    engine.registry().addScreen("MainMenu", [](eng::Screen& s) { s.createObject("stand_in"); });
    return true;
  }();
  (void)registered;
  using mode::GameMode;
  GameMode::Set_Breaker_Game_Global_State();
  GameMode::Set_Classic_State();
  const std::string path =
      engine.data().path(mode::variantInfo(mode::Variant::Breaker).saveFile[0]);
  if (!eng::writeFileAtomically(path, data, size)) std::abort();
  mode::LoadGame_bool = true;
  engine.openScreen(breaker::kScreenName);
  host.step();
  auto* g = engine.screen()->findComponent<breaker::Breaker_GameController>();
  check(g != nullptr);
  const int32_t last = static_cast<int32_t>(g->field.LevelsData.size()) - 1;
  check(last >= 1);
  std::string error;
  const auto saved = breaker::decodeSavedGame(std::vector<uint8_t>(data, data + size), last, error);
  if (saved) {
    check(g->play.CurrentLevel == saved->CurrentLevel &&
          g->play.Breaker_Score == saved->Breaker_Score &&
          g->play.Breaker_LivesCount == saved->Breaker_LivesCount);
    check(engine.data().exists(path));
  } else {
    check(g->play.CurrentLevel == 1 && g->play.Breaker_Score == 0 &&
          g->play.Breaker_LivesCount == 3);
    check(!engine.data().exists(path));
  }
  // The field of the level named: built after half a second, then one brick breaks.
  const int32_t score = g->play.Breaker_Score;
  host.runSeconds(0.55);
  g = engine.screen()->findComponent<breaker::Breaker_GameController>();
  check(g != nullptr && g->play.Breaker_BricksCount > 0);
  auto bricks = eng::liveChildren(g->scene.BricksGr);
  check(!bricks.empty());
  if (auto* b = bricks.front()->getComponent<breaker::Breaker_Brick>()) {
    b->HitPoints = 1;
    b->CollisionLogic();
  }
  check(g->play.Breaker_Score >= score && g->play.Breaker_Score <= breaker::kMaxScore);
  engine.log().clear();
  return 0;
}
