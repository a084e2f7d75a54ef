// Arbitrary bytes as a Block save file, resumed by the real game screen: a
// file the reader takes is rebuilt on the board without a cell off the board,
// a grid entry that disagrees with its cell, or more than three pieces; any
// other starts afresh. The three variants take turns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "block/block_in_game.h"
#include "block/block_screen.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/host.h"
#include "engine/object.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"

namespace {

void checkBoard(block::BlockInGame& g) {
  std::set<const eng::Object*> held;
  if (g.board.grid.size() != 10u) std::abort();
  for (int x = 0; x < 10; ++x) {
    if (g.board.grid[x].size() != 10u) std::abort();
    for (int y = 0; y < 10; ++y) {
      eng::Object* e = g.board.grid[x][y].get();
      if (!e) continue;
      if (!held.insert(e).second) std::abort();
      const eng::Vec2 r = block::BlockInGame::Round(e->position().xy());
      if (r.x != x || r.y != y) std::abort();
    }
  }
  if (g.offeredPieces().size() > 3u) std::abort();
  for (eng::Object* b : g.bombs())
    if (!g.CheckIsInsideGrid(block::BlockInGame::Round(b->position().xy()))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::Engine engine;
  static eng::Host host(engine);
  static const bool registered = [] {
    block::registerAll(engine.registry());
    engine.registry().addScreen("GameOver", [](eng::Screen& s) { s.createObject("stand_in"); });
    engine.registry().addScreen("MainMenu", [](eng::Screen& s) { s.createObject("stand_in"); });
    return true;
  }();
  (void)registered;
  static int turn = 0;
  const int flavour = turn++ % 3;
  using mode::GameMode;
  GameMode::Set_Block_Game_Global_State();
  GameMode::Global_Block_Bomb_Game_Bool = flavour == 1;
  GameMode::Global_Match3_Bool = flavour == 2;
  GameMode::Set_Classic_State();
  const mode::Variant v = flavour == 0   ? mode::Variant::Block
                          : flavour == 1 ? mode::Variant::BlockBomb
                                         : mode::Variant::BlockMatch3;
  const std::string path = engine.data().path(mode::variantInfo(v).saveFile[0]);
  // Written in place: a sync per run would cost more than the run itself.
  if (!eng::writeFilePlain(path, data, size)) std::abort();
  mode::LoadGame_bool = true;
  engine.openScreen(block::kScreenName);
  for (int i = 0; i < 3; ++i) {
    host.step();
    auto* g = engine.screen()->findComponent<block::BlockInGame>();
    if (!g) std::abort();
    checkBoard(*g);
  }
  // Every run frees what it made, so the fuzzer's leak check never has to
  // scan the heap between runs.
  engine.closeScreen();
  engine.log().clear();
  return 0;
}
