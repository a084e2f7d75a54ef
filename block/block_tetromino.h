#pragma once
// The drag handler of one offered piece: picked up at full size and lifted
// above the finger, it lands snapped to the board where it fits, or glides
// back to its slot at the slot's size.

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
  // A bad drop glides home in this many real seconds, easing out. Real time:
  // nothing that stops the game clock may leave a piece hanging mid-air.
  static constexpr float kGlideSeconds = 0.2f;
  // A drop by the keys where the piece does not fit: it shakes where it is
  // for this many real seconds (this far each way at first), then glides home.
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeWidth = 0.18f;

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
  // Moves a gliding piece on towards its home.
  void update() override;

  bool CheckIsValidPosition() const;
  // True from the press until the release.
  bool held() const { return held_; }
  // True from a bad drop until the piece is back home (or picked up again).
  bool gliding() const { return gliding_; }
  // True while a refused drop shakes the piece, before it glides home.
  bool shaking() const { return shaking_; }
  // Held, shaking or gliding: the piece is drawn over everything of the game.
  bool lifted() const { return held_ || shaking_ || gliding_; }
  // The keys let go where the piece does not fit: the bad-move sound, a short
  // shake where it is, then the glide home. Nothing else changes.
  void RefuseDrop();
  // A held or gliding piece is put home at once, at home size, without
  // landing (the options menu opened, focus went). Harmless otherwise.
  void CancelDrag();
  // The tray moved dy world units (a new display size): so does the home.
  void moveHome(float dy);

  std::string typeName() const override { return "BlockTetromino"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  LandingGhost* ghost();  // the screen's, found on first use
  void goHome();
  void glideHome();
  void SnapRoundPosition();
  void ScaleDownEachMino();
  void ScaleUpEachMino();
  void PozdravlenieShow();
  eng::Vec3 pointerWorld(eng::Vec2 screenPx) const;
  void drawOverUi(bool on);
  bool held_ = false;
  bool gliding_ = false;
  bool shaking_ = false;
  bool overUi_ = false;  // the cells' pictures are raised over the UI
  eng::Vec3 shakeAt_{};
  float shakeAge_ = 0;
  eng::Vec3 glideFrom_{};
  float glideAge_ = 0;
  bool homed_ = false;  // spawnPosition recorded
  eng::Ref<LandingGhost> ghost_;
};

}  // namespace block
