#pragma once
// The drag handler of one offered piece: picked up at full size and lifted
// above the finger, it lands snapped to the board where it fits, or flies back
// to its slot.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace sound {
class SoundController;
}

namespace block {

class BlockInGame;
class LandingGhost;

class BlockTetromino : public eng::Component {
 public:
  // How far above its home a held piece is shown, and in front of the board.
  static constexpr float kLift = 3.5f;
  static constexpr float kHeldZ = -1;
  static constexpr float kLandedZ = 0.5f;
  static constexpr float kHeldCellScale = 0.85f;

  eng::Ref<BlockInGame> blockInGame;
  eng::Ref<sound::SoundController> soundController;
  eng::Vec3 spawnPosition{};
  eng::Vec3 spawnScale{0.5f, 0.5f, 0.5f};
  eng::Vec3 screenPoint{};  // home in screen pixels (x, y) and depth (z)
  eng::Vec3 offset{};

  // First frame the handler is switched on: finds its collaborators, records home.
  void start() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;

  bool CheckIsValidPosition() const;
  // True from the press until the release.
  bool held() const { return held_; }
  // A held piece is let go without landing: home at home size (the options
  // menu opened, focus went). Harmless when not held.
  void CancelDrag();
  // The tray moved dy world units (a new display size): so does the home.
  void moveHome(float dy);

  std::string typeName() const override { return "BlockTetromino"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  LandingGhost* ghost();  // the screen's, found on first use
  void goHome();
  void SnapRoundPosition();
  void ScaleDownEachMino();
  void ScaleUpEachMino();
  void PozdravlenieShow();
  eng::Vec3 pointerWorld(eng::Vec2 screenPx) const;
  bool held_ = false;
  bool homed_ = false;  // spawnPosition recorded
  eng::Ref<LandingGhost> ghost_;
};

}  // namespace block
