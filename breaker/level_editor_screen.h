#pragma once
// The "BreakerLevels" screen: the player's level packs and the editor of their
// levels. The packs are listed one at a time (the next and new-pack buttons);
// the level on show is drawn on the lattice play builds it on, with the same
// pictures, and painted by pointer (tap or drag; a tap on a cell holding the
// brush erases it) or by keys and pad (arrows or D-pad move the cursor, Space
// or X paints, Y takes the next brush). Every change is stored at once. TEST
// plays the level on show, PLAY the whole pack; leaving either game comes back
// here, to the same pack and level.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "breaker/level_editor.h"
#include "breaker/pack_store.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/push_button.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "mode/custom_levels.h"
#include "mode/variants.h"

namespace breaker {

inline constexpr const char* kLevelsScreenName = mode::kBreakerLevelsScreenName;

class LevelEditorController : public eng::Component {
 public:
  // The cells of the lattice, row-major over 14 × 13: an outline and a brick.
  std::vector<eng::Ref<eng::Object>> cellSlots, cellBricks;
  eng::Ref<eng::Object> cursorMark, brushMark;
  // The field (frame, walls, lattice, palette) in play's units, fitted to the display.
  eng::Ref<eng::Object> fieldGroup;
  std::vector<eng::Ref<eng::Object>> swatches;  // by palette order
  eng::Ref<eng::TextLabel> title, status, difficultyText;
  eng::Ref<eng::Object> topBar, bottomBar;  // canvas rows held to the display's edges
  eng::Ref<eng::Object> pastePanel;
  eng::Ref<eng::TextLabel> pasteText;  // the end of what was typed or pasted
  eng::Ref<eng::TextLabel> pasteStatus;

  void start() override;
  void update() override;
  void onDisplayChanged() override;
  void onDestroy() override;

  // A press, drag or release of the pointer at a world point of the lattice.
  void pointerDown(eng::Vec3 world);
  void pointerDrag(eng::Vec3 world);
  void pointerUp();
  // What a button of the screen does, by its object's name.
  void action(const std::string& name);

  const LevelEditor* editor() const { return editor_ ? &*editor_ : nullptr; }
  const std::string& packName() const { return packName_; }
  // The lattice cell under a world point; row -1 when there is none.
  Cell cellAt(eng::Vec3 world) const;

  std::string typeName() const override { return "LevelEditorController"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  void layout();
  void openPack(size_t index);
  void newPack();
  void changed();  // stores the pack and redraws
  void refresh();
  void say(const std::string& text);
  void paste();
  void closePaste();
  void refreshPaste();
  bool playable(std::string& why) const;
  // Breaker on these levels at the chosen difficulty; back here afterwards.
  void play(mode::CustomLevels levels);

  std::optional<PackStore> store_;
  std::vector<StoredPack> packs_;
  size_t packIndex_ = 0;
  std::string packName_;
  std::optional<LevelEditor> editor_;
  std::string message_;
  std::string pasted_;  // the text of the paste panel
  Cell lastDrag_{-1, -1};
  int32_t difficulty_ = 0;  // Classic, Easy, Hard
};

// The screen's buttons: each does what its object's name says.
class B_LevelEditor : public eng::PushButton {
 public:
  eng::Ref<LevelEditorController> controller;
  void awake() override;
  std::string typeName() const override { return "B_LevelEditor"; }

 protected:
  void onButtonClick() override;
};

// The lattice's touch area: pointer strokes go to the controller, and while
// the screen shows it the arrows (D-pad) move the cursor.
class LevelLatticeTouch : public eng::Component {
 public:
  eng::Ref<LevelEditorController> controller;
  void awake() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  unsigned claimedNavigation() const override;
  std::string typeName() const override { return "LevelLatticeTouch"; }
};

void buildLevelEditor(eng::Screen& screen);
void registerLevelEditor(eng::Registry& registry);

}  // namespace breaker
