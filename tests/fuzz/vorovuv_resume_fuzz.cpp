// Arbitrary bytes as a VorovUv save file, resumed by the real game screen and
// played on for a moment: a file the reader takes is rebuilt in the well with
// every stack cell inside it and known to the grid at its own place, at most
// one rising piece and one next piece, and counters the game can go on from;
// any other starts afresh. Every run frees what it made.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/host.h"
#include "engine/object.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "vorovuv/vorovuv_in_game.h"
#include "vorovuv/vorovuv_screen.h"

namespace {

void checkWell(vorovuv::VorovUvInGame& g) {
  if (g.well.grid.size() != static_cast<size_t>(g.well.gridWidth)) std::abort();
  std::set<const eng::Object*> held;
  for (int x = 0; x < g.well.gridWidth; ++x) {
    if (g.well.grid[x].size() != static_cast<size_t>(g.well.gridHeight)) std::abort();
    for (int y = 0; y < g.well.gridHeight; ++y) {
      eng::Object* e = g.well.grid[x][y].get();
      if (!e) continue;
      if (!held.insert(e).second) std::abort();
      const eng::Vec3 r = vorovuv::VorovUvInGame::Round(e->position());
      if (r.x != x || r.y != y) std::abort();
    }
  }
  for (eng::Object* cell : g.stackCells()) {
    const eng::Vec3 r = vorovuv::VorovUvInGame::Round(cell->position());
    if (r.x < 0 || r.y < 0 || r.x >= g.well.gridWidth || r.y >= g.well.gridHeight) std::abort();
  }
  if (g.well.tetromino_Falling_gr && g.well.tetromino_Falling_gr->childCount() > 1) std::abort();
  if (g.well.tetromino_Preview_gr && g.well.tetromino_Preview_gr->childCount() > 1) std::abort();
  if (g.progress.score < 0 || g.progress.score > 1'000'000'000 || g.progress.level < 1 ||
      g.progress.speed < 1 || g.progress.speed > 10)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine engine;
  static eng::Host host(engine);
  static const bool registered = [] {
    vorovuv::registerAll(engine.registry());
    engine.registry().addScreen("GameOver", [](eng::Screen& s) { s.createObject("stand_in"); });
    engine.registry().addScreen("MainMenu", [](eng::Screen& s) { s.createObject("stand_in"); });
    return true;
  }();
  (void)registered;
  static int turn = 0;
  using mode::GameMode;
  const int d = turn++ % 3;
  GameMode::Set_VorovUv_Game_Global_State();
  if (d == 0) GameMode::Set_Classic_State();
  if (d == 1) GameMode::Set_Easy_State();
  if (d == 2) GameMode::Set_Hard_State();
  const auto difficulty = d == 0   ? mode::Difficulty::Classic
                          : d == 1 ? mode::Difficulty::Easy
                                   : mode::Difficulty::Hard;
  const std::string path = engine.data().path(
      mode::variantInfo(mode::Variant::VorovUvMatch3).saveFile[static_cast<size_t>(difficulty)]);
  // Written in place: a sync per run would cost more than the run itself.
  if (!eng::writeFilePlain(path, data, size)) std::abort();
  mode::LoadGame_bool = true;
  engine.openScreen(vorovuv::kScreenName);
  for (int i = 0; i < 8; ++i) {
    host.step();
    auto* g = engine.screen()->findComponent<vorovuv::VorovUvInGame>();
    if (!g) std::abort();
    checkWell(*g);
  }
  engine.closeScreen();
  engine.log().clear();
  engine.data().remove(path, /*quiet=*/true);
  return 0;
}
