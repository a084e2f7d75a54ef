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

  // When the screen's objects are created: finds the screen's BlockInGame.
  void awake() override;
  // Shows the ghost under piece where it stands, if it fits there; else hides it.
  void show(const eng::Object& piece);
  void hide();
  bool shown() const { return shown_; }
  // The board cells the ghost covers (while shown).
  const std::vector<eng::Vec2>& cells() const { return at_; }

  std::string typeName() const override { return "LandingGhost"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  eng::Ref<BlockInGame> blockInGame_;
  std::vector<eng::Ref<eng::Object>> pool_;  // cell pictures, children of this object
  std::vector<eng::Vec2> at_;
  bool shown_ = false;
};

}  // namespace block
