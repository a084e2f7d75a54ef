#pragma once
// Where a held piece would land: faint copies of its cells on the board cells
// under them, shown while the piece fits there and hidden otherwise. One per
// Block screen; whatever moves a piece (the keys and the pad, a drag) calls
// show() each frame it moves and hide() when it lets go.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace block {

class BlockInGame;

class LandingGhost : public eng::Component {
 public:
  static constexpr float kAlpha = 0.38f;
  static constexpr int kOrder = -8;  // over the empty cells, under the board's own
  static constexpr float kLineAlpha = 0.28f;
  // The board cells' order, nearer than them: over the board, under a held piece.
  static constexpr int kLineOrder = 2;

  // When the screen's objects are created: finds the screen's BlockInGame.
  void awake() override;
  // Where a piece over the board does not fit (on taken cells): the cells it
  // would take, in red, over the board's own.
  static constexpr const char* kRefusedPicture = "cell_glow";  // a glowing frame, tinted
  static constexpr eng::Color kRefusedTint{1.0f, 0.16f, 0.2f, 1.0f};

  // Shows the ghost under piece where it stands: as it would land where it
  // fits, in red where every cell is over the board but it does not fit;
  // hidden where some cell is off the board.
  void show(const eng::Object& piece);
  void hide();
  bool shown() const { return shown_; }
  bool fits() const { return shown_ && fits_; }
  // The board cells the ghost covers (while shown).
  const std::vector<eng::Vec2>& cells() const { return at_; }
  // The rows and columns the landing would complete (lines variants only).
  const std::vector<int>& fullRows() const { return rows_; }
  const std::vector<int>& fullColumns() const { return columns_; }

  std::string typeName() const override { return "LandingGhost"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  eng::Ref<BlockInGame> blockInGame_;
  std::vector<eng::Ref<eng::Object>> pool_;  // cell pictures, children of this object
  std::vector<eng::Vec2> at_;
  std::vector<int> rows_, columns_;
  std::vector<eng::Ref<eng::Object>> linePool_;  // glow bars over whole lines
  void findLines();
  void showLines();
  bool shown_ = false;
  bool fits_ = false;
};

}  // namespace block
