#pragma once
// The "BreakerLevels" screen: the player's level packs and the editor of their
// levels. PACKS opens the list of the packs (picked by tap, keys or pad,
// scrolled by drag, wheel or keys, a new one started from its last row); the
// level on show is drawn on the lattice play builds it on, with the same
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
#include "breaker/pack_list.h"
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
  // Rows the pack list shows at once.
  static constexpr size_t kListRows = 9;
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
  // The pack list: its panel, the rows on show, the line under them.
  eng::Ref<eng::Object> packsPanel;
  std::vector<eng::Ref<eng::Object>> packRows;
  eng::Ref<eng::TextLabel> packsRange;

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
  // The pack list's touch area, at points in its own canvas units: a drag
  // scrolls the rows, a tap that did not scroll picks the row under it.
  void listPress(eng::Vec3 at);
  void listDrag(eng::Vec3 at);
  void listRelease();
  bool listOpen() const;
  const ListWindow& packList() const { return packList_; }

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
  void openList();
  void closeList();
  void refreshList();
  void listKeys();
  void pick(size_t entry);  // a pack, or the last entry: a new pack

  std::optional<PackStore> store_;
  std::vector<StoredPack> packs_;
  size_t packIndex_ = 0;
  std::string packName_;
  std::optional<LevelEditor> editor_;
  std::string message_;
  std::string pasted_;  // the text of the paste panel
  Cell lastDrag_{-1, -1};
  int32_t difficulty_ = 0;  // Classic, Easy, Hard
  ListWindow packList_{kListRows};
  float pressY_ = 0;       // where a stroke on the list began
  size_t pressFirst_ = 0;  // and the first row then on show
  bool listScrolled_ = false;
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

// A touch area of the screen: pointer strokes go to the controller. The
// lattice's has the arrows (D-pad, they move the cursor) while the screen
// shows; the pack list's has every navigation key while the list shows (the
// arrows choose, Return picks).
class LevelEditorTouch : public eng::Component {
 public:
  enum class Area { Lattice, PackList };
  explicit LevelEditorTouch(Area area) : area_(area) {}
  eng::Ref<LevelEditorController> controller;
  void awake() override;
  void onPointerDown(const eng::PointerEvent& e) override;
  void onDrag(const eng::PointerEvent& e) override;
  void onPointerUp(const eng::PointerEvent& e) override;
  unsigned claimedNavigation() const override;
  std::string typeName() const override { return "LevelEditorTouch"; }

 private:
  Area area_;
};

void buildLevelEditor(eng::Screen& screen);
void registerLevelEditor(eng::Registry& registry);

}  // namespace breaker
