#pragma once
// Block without a pointer: the keys (and a pad, which arrives as the same
// keys) pick one of the offered pieces, move it over the board cell by cell
// with the landing ghost under it, and drop it. Everything goes through the
// piece's own press, drag and release, so a piece placed this way lands,
// scores and refills exactly as one dragged by a finger.
//
// While the game runs with its menu closed: Left and Right choose a slot (a
// marker under it); Return (A) picks the chosen piece up onto the board's
// middle; the arrows move it one cell; Return drops it (landing where the
// ghost shows, or gliding home when it does not fit). Opening the menu puts a
// held piece back. The marker shows only for a player of the keys or the pad:
// from their first press on this screen until the pointer is pressed.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace block {

class BlockInGame;
class BlockTetromino;
class LandingGhost;

class BlockKeyPlay : public eng::Component {
 public:
  // Where a picked-up piece first stands: the board's middle cell.
  static constexpr eng::Vec2 kStartCell{4, 5};
  // A held piece floats this far above its cells (under a cell's rounding
  // distance), so the ghost under it stays in sight.
  static constexpr float kHover = 0.4f;

  eng::Ref<eng::Object> marker;  // shows the chosen slot
  int selected = 0;              // 0..2: SpawnTetromino_01.._03
  bool keysInUse = false;        // the last input was a key (or the pad), not the pointer

  // When the screen's objects are created: finds the controller and the ghost.
  void awake() override;
  void update() override;

  std::string typeName() const override { return "BlockKeyPlay"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  BlockTetromino* slotPiece(int slot) const;
  void choose(int step);
  void pickUp(BlockTetromino& piece);
  void moveHeld(eng::Vec2 cell);
  void drop(bool cancel);
  void showMarker();
  void noteInputKind();

  eng::Ref<BlockInGame> blockInGame_;
  eng::Ref<LandingGhost> ghost_;
  eng::Ref<BlockTetromino> held_;
  eng::Vec2 cell_{};
};

}  // namespace block
