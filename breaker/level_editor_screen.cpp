/*
 * Runs the screen on which a player paints levels, keeps them in packs, shares them and starts a
 * game of them. buildLevelEditor creates the objects and hands them to the controller, whose
 * refresh methods then copy the current state into them. Buttons, touch areas and keys end in
 * controller methods that act on a LevelEditor, the working copy of the open pack; changed carries
 * a finished edit back to the pack list and the store. Cells are found in the field group's own
 * units, so layout is free to scale the group. play leaves for a game, and start picks up the
 * pack, level and difficulty again afterwards.
 */
#include "breaker/level_editor_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "breaker/breaker_screen.h"
#include "breaker/breaker_templates.h"
#include "breaker/brick_codes.h"
#include "breaker/field_walls.h"
#include "breaker/level_source.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/focus.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"

namespace breaker {

namespace {

namespace ui = eng::ui;

// The field as play builds it, in the field group's own units: column 0 at
// x 0, row 0 at y 9.1, pitch and scale 0.9 on 11 columns, 0.75 on 13, play's
// walls around it. The group is scaled and placed to fit the display.
constexpr float kColumn0X = 0;
constexpr float kRow0Y = 9.1f;
// The outer column centres coincide on both lattices: 10 * 0.9 and 12 * 0.75 are both 9, so walls
// and frame fit either one.
constexpr float kLargePitch = 0.9f;
constexpr float kSmallPitch = 0.75f;
constexpr float kCameraHalfHeight = 10;
// The frame holds every cell of either lattice inside its rim (the picture's
// rim takes 4.5% of its size on each side), its sides under the walls.
constexpr eng::Vec3 kFramePosition{4.5f, 3.25f, 15};
constexpr eng::Vec2 kFrameSize{11.0f, 14.2f};
// The frame's lower edge, 3.25 - 14.2 / 2 = -3.85, so frame and walls end at the same height.
constexpr float kWallBottom = -3.85f;
// The palette: two rows of swatches under the frame.
constexpr float kPaletteY[] = {-4.45f, -5.15f};
constexpr float kPalettePitch = 0.9f;
// buildLevelEditor picks the row as n / 11, so the two heights in kPaletteY take up to 22 codes; a
// 23rd needs a third height and a lower kContentBottom.
constexpr int kPalettePerRow = 11;
constexpr eng::Vec2 kSwatchSize{0.8f, 0.5f};
// What the group shows (frame, walls, palette), with a little room around.
constexpr float kContentLeft = -1.05f, kContentRight = 10.05f;
// The second swatch row ends at -5.15 - 0.25 = -5.4 and its brush mark 0.07 lower; the top wall
// ends at 9.95 + 0.6 = 10.55. layout scales by these bounds, so anything added outside them can
// slide under the bars.
constexpr float kContentBottom = -5.55f, kContentTop = 10.6f;
// Canvas: the title bar on top, two button rows at the bottom; the field
// takes the display between them, across the canvas's column.
constexpr float kFont = 30, kTitleFont = 42, kStatusFont = 28;
constexpr float kButtonHeight = 80;
constexpr float kTopBarHeight = 220, kBottomBarHeight = 245, kSideMargin = 8;
// The pack list (canvas units): rows of packs over the whole screen.
constexpr eng::Vec2 kListPanelSize{980, 1560};
constexpr float kListTitleY = 700, kListRangeY = -545, kListButtonsY = -660;
// The pitch exceeds the drawn height by 14. listRelease divides by the pitch, so a tap in the gap
// between two rows still picks the nearer one.
constexpr float kListRowHeight = 120, kListFirstRowY = 540;
constexpr eng::Vec2 kListRowSize{900, 106};
constexpr float kListDragSlack = 24;  // a press that moves less is a tap
constexpr eng::Color kRowTint{1, 1, 1, 0.08f}, kChosenTint{1, 0.85f, 0.35f, 0.35f};
constexpr eng::Color kInkDamaged = eng::Color::rgb(255, 128, 128);

// An empty cell's mark is narrower than a brick (bricks nearly touch side by
// side), so the gap between two marks shows even where the field is drawn small.
constexpr float kSlotWidth = 0.9f;

float pitchOf(bool small) {
  return small ? kSmallPitch : kLargePitch;
}

// Rows count downwards while y grows upwards: row 2, column 3 on the large lattice lies at x 2.7,
// y 9.1 - 1.8 = 7.3. cellAt is the inverse, and both must change together.
eng::Vec3 cellCentre(int32_t row, int32_t col, bool small) {
  const float p = pitchOf(small);
  return {kColumn0X + p * static_cast<float>(col), kRow0Y - p * static_cast<float>(row), 0};
}

// An empty name means there is nothing to draw, and refresh hides the cell's brick for it. The
// obstacle has a picture name of its own instead of a number; brick code 1 has picture index 0 and
// gives brick_0.
std::string brickPicture(int32_t code) {
  if (code == kObstacleCode) return "obstacle";
  const BrickCode b = brickCode(code);
  return b.sprite >= 0 ? "brick_" + std::to_string(b.sprite) : std::string();
}

std::string upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// difficulty_ is an index into this table, yet start sets it by casting the enum. The order here
// must therefore match the enum's values, and the 3 in action the number of entries.
const mode::Difficulty kDifficulties[] = {mode::Difficulty::Classic, mode::Difficulty::Easy,
                                          mode::Difficulty::Hard};

}  // namespace

// ---- the controller ----

void LevelEditorController::start() {
  layout();
  store_.emplace(engine());
  packs_ = store_->list();
  // Back from a game of these levels: the pack, level and difficulty it left.
  size_t at = 0;
  int32_t level = 0;
  if (const mode::CustomLevels* back = mode::customLevels(); back && back->fromEditor()) {
    for (size_t n = 0; n < packs_.size(); ++n)
      if (packs_[n].name == back->editorPack) at = n;
    level = back->editorLevel;
    difficulty_ = static_cast<int32_t>(back->difficulty);
  }
  // Cleared after the fields are read; without a new hand-over, the next visit to this screen
  // opens the first pack at its first level.
  mode::clearCustomLevels();
  if (packs_.empty()) return newPack();
  openPack(at);
  // openPack starts a fresh editor on the first level, so the level is chosen after it.
  // selectLevel clamps the number if the pack has fewer levels by now.
  if (editor_) editor_->selectLevel(level);
  refresh();
}

// The editor gets a copy of the stored pack and a new, empty history, so undo does not reach
// across packs. A damaged pack leaves editor_ empty, and that is how the other methods recognise
// one. An index past the end opens the first pack.
void LevelEditorController::openPack(size_t index) {
  packIndex_ = index < packs_.size() ? index : 0;
  message_.clear();
  if (packs_.empty()) return newPack();
  const StoredPack& p = packs_[packIndex_];
  packName_ = p.name;
  if (p.pack)
    editor_.emplace(*p.pack);
  else
    editor_.reset();
  refresh();
}

void LevelEditorController::newPack() {
  StoredPack p;
  p.name = store_->freshName();
  p.pack = LevelPack{{PackLevel{}}};
  p.path = store_->pathOf(p.name);
  // Added before openPack is called, which on an empty list would call newPack again without end.
  packs_.push_back(p);
  openPack(packs_.size() - 1);
  changed();
}

// Copies the edited pack back into packs_, from which the list and openPack read, then stores it.
// Dragging does not come here; the release does, so a stroke makes one write. With no editor it
// returns at once, which keeps a damaged pack from being written over.
void LevelEditorController::changed() {
  if (!editor_) return;
  packs_[packIndex_].pack = editor_->pack();
  // The screen may be gone when the write is told done; the engine is not.
  store_->save(packName_, editor_->pack(),
               [&engine = engine(), name = packName_](bool ok, const std::string& e) {
                 if (!ok) engine.log().error("Level pack " + name + " not stored: " + e);
               });
  refresh();
}

bool LevelEditorController::playable(std::string& why) const {
  why = editor_ ? levelFault(editor_->level()) : "this pack is damaged";
  return why.empty();
}

// The message outranks the level's own state in refresh and stays until message_ is cleared, by
// the next successful edit or by opening a pack.
void LevelEditorController::say(const std::string& text) {
  message_ = text;
  refresh();
}

Cell LevelEditorController::cellAt(eng::Vec3 world) const {
  if (!editor_) return {-1, -1};
  const bool small = editor_->level().small;
  const float p = pitchOf(small);
  const eng::Vec3 at = fieldGroup ? fieldGroup->inverseTransformPoint(world) : world;
  // Cell centres lie on whole multiples of the pitch, and adding a half puts the borders there
  // instead: x 2.6 on the large lattice gives 2.6 / 0.9 + 0.5 = 3.39, column 3, whose centre is
  // 2.7.
  const float col = (at.x - kColumn0X) / p + 0.5f;
  const float row = (kRow0Y - at.y) / p + 0.5f;
  // Tested before the cast, which cuts towards zero: -0.4 would become 0 and count as the first
  // column.
  if (col < 0 || row < 0) return {-1, -1};
  const Cell c{static_cast<int32_t>(row), static_cast<int32_t>(col)};
  if (c.row >= kPackRows || c.col >= editor_->level().columns()) return {-1, -1};
  return c;
}

void LevelEditorController::pointerDown(eng::Vec3 world) {
  const Cell c = cellAt(world);
  if (!editor_ || c.row < 0) return;
  editor_->press(c);
  lastDrag_ = c;
  refresh();
}

void LevelEditorController::pointerDrag(eng::Vec3 world) {
  const Cell c = cellAt(world);
  // Leaving the lattice keeps lastDrag_, so a finger that comes back in is joined to the cell
  // where it went out.
  if (!editor_ || c.row < 0) return;
  // A fast finger skips cells between two frames: the stroke takes them all.
  const Cell from = lastDrag_.row < 0 ? c : lastDrag_;
  // The longer of the two distances, so no step skips a row or a column. From (2,3) to (4,8) there
  // are 5 steps, and whole-number division visits (2,4), (2,5), (3,6), (3,7) and (4,8).
  const int32_t steps = std::max(std::abs(c.row - from.row), std::abs(c.col - from.col));
  for (int32_t k = 1; k <= steps; ++k)
    editor_->drag(
        {from.row + (c.row - from.row) * k / steps, from.col + (c.col - from.col) * k / steps});
  // Covers a move within one cell, where steps is 0 and the loop does not run; otherwise it
  // repeats the last step, which changes nothing.
  editor_->drag(c);
  lastDrag_ = c;
  refresh();
}

void LevelEditorController::pointerUp() {
  lastDrag_ = {-1, -1};
  if (!editor_) return;
  editor_->release();
  message_.clear();
  changed();
}

void LevelEditorController::update() {
  const bool back = input().keyDown(eng::Key::Escape) || input().keyDown(eng::Key::Back);
  if (listOpen()) return listKeys();
  if (pastePanel && pastePanel->activeSelf()) {
    // Typed or pasted text (Ctrl+V and Shift+Insert paste the clipboard):
    // printable characters, up to far more than a code.
    for (unsigned char ch : input().text)
      if (ch >= 0x20 && ch != 0x7f && pasted_.size() < eng::kMaxPasted)
        pasted_ += static_cast<char>(ch);
    if (input().keyDown(eng::Key::Backspace) && !pasted_.empty()) pasted_.pop_back();
    refreshPaste();
    if (input().keyDown(eng::Key::Return)) paste();
    if (back) {
      engine().consumeKeyDown(eng::Key::Escape);
      engine().consumeKeyDown(eng::Key::Back);
      closePaste();
    }
    return;
  }
  if (back) {
    engine().consumeKeyDown(eng::Key::Escape);
    engine().consumeKeyDown(eng::Key::Back);
    action("b_levels_back");
    return;
  }
  if (!editor_) return;
  const int32_t dr =
      (input().keyDown(eng::Key::Down) ? 1 : 0) - (input().keyDown(eng::Key::Up) ? 1 : 0);
  const int32_t dc =
      (input().keyDown(eng::Key::Right) ? 1 : 0) - (input().keyDown(eng::Key::Left) ? 1 : 0);
  if (dr || dc) {
    editor_->moveCursor(dr, dc);
    refresh();
  }
  if (input().keyDown(eng::Key::Space) || input().padDown(eng::PadButton::X)) {
    editor_->tapCursor();
    message_.clear();
    changed();
  }
  if (input().padDown(eng::PadButton::Y)) {
    const std::vector<int32_t>& palette = paletteCodes();
    size_t at = 0;
    while (at < palette.size() && palette[at] != editor_->brush()) ++at;
    editor_->setBrush(palette[(at + 1) % palette.size()]);
    refresh();
  }
}

// Carries out a command given by object name; a button's name in buildLevelEditor must match the
// text here exactly. Edits and level steps run on to changed at the end, while branches with
// nothing to store, or refused with a message, return before it.
void LevelEditorController::action(const std::string& name) {
  if (name.rfind("brush_", 0) == 0) {
    // The code follows the six characters of the prefix: brush_50 selects code 50. setBrush
    // ignores a code outside the palette.
    if (editor_) editor_->setBrush(std::atoi(name.c_str() + 6));
    refresh();
    return;
  }
  if (name == "b_levels_back") {
    engine().loadScreen(mode::kStartScreenName);
    return;
  }
  if (name == "b_levels_packs") return openList();
  if (name == "b_packs_close") return closeList();
  if (name == "b_levels_paste") {
    if (pastePanel) pastePanel->setActive(true);
    pasted_.clear();
    engine().setTextInput(true, eng::TextKind::Code);
    if (pasteStatus) pasteStatus->text = "PASTE A LEVEL CODE, THEN ADD";
    return refreshPaste();
  }
  if (name == "b_paste_cancel") return closePaste();
  if (name == "b_paste_add") return paste();
  if (name == "b_levels_difficulty") {
    difficulty_ = (difficulty_ + 1) % 3;
    return refresh();
  }
  // The commands above work with a damaged pack on show, so the player can still open, paste or
  // start another. Those below need the editor.
  if (!editor_) return say("THIS PACK IS DAMAGED: " + upper(packs_[packIndex_].fault));
  std::string why;
  if (name == "b_levels_undo") {
    if (!editor_->undo()) return say("NOTHING TO UNDO");
  } else if (name == "b_levels_redo") {
    if (!editor_->redo()) return say("NOTHING TO REDO");
  } else if (name == "b_levels_clear") {
    editor_->clearLevel();
  } else if (name == "b_levels_lattice") {
    editor_->setSmall(!editor_->level().small);
  } else if (name == "b_levels_prev") {
    editor_->selectLevel(editor_->levelIndex() - 1);
  } else if (name == "b_levels_next") {
    editor_->selectLevel(editor_->levelIndex() + 1);
  } else if (name == "b_levels_add") {
    if (!editor_->addLevel()) return say("A PACK HOLDS AT MOST 120 LEVELS");
  } else if (name == "b_levels_copy") {
    editor_->copyLevel();
  } else if (name == "b_levels_delete") {
    if (!editor_->removeLevel()) return say("A PACK KEEPS ONE LEVEL AT LEAST");
  } else if (name == "b_levels_move_back") {
    editor_->moveLevel(-1);
  } else if (name == "b_levels_move_on") {
    editor_->moveLevel(1);
  } else if (name == "b_levels_share") {
    const std::string fault = packFault(editor_->pack());
    if (!fault.empty()) return say("NOT SHARED: " + upper(fault));
    engine().shareText("Morvane Breaker levels", shareCode(editor_->pack()));
    return say("SHARED " + std::to_string(editor_->pack().levels.size()) + " LEVELS");
  } else if (name == "b_levels_test") {
    if (!playable(why)) return say("CANNOT BE PLAYED: " + upper(why));
    // The level goes out alone in a pack of one, so the game begins with it wherever it stands;
    // play still notes its real index for the way back.
    return play({packText(LevelPack{{editor_->level()}}), "", "TEST"});
  } else if (name == "b_levels_play") {
    // The first level that cannot be won is put on show with the reason.
    const std::vector<PackLevel>& levels = editor_->pack().levels;
    for (size_t n = 0; n < levels.size(); ++n)
      if (const std::string fault = levelFault(levels[n]); !fault.empty()) {
        editor_->selectLevel(static_cast<int32_t>(n));
        return say("CANNOT BE PLAYED: LEVEL " + std::to_string(n + 1) + ": " + upper(fault));
      }
    return play({packText(editor_->pack()), mode::customLevelsId(packName_), packName_});
  } else {
    return;
  }
  message_.clear();
  changed();
}

// Receives the pack's text, id and name, and adds what start needs to return to the same pack,
// level and difficulty. The resume check depends on the difficulty, so that is set first.
void LevelEditorController::play(mode::CustomLevels levels) {
  levels.difficulty = kDifficulties[difficulty_];
  levels.editorPack = packName_;
  levels.editorLevel = editor_ ? editor_->levelIndex() : 0;
  mode::GameMode::Set_Breaker_Game_Global_State();
  mode::GameMode::Set_Difficulty_State(levels.difficulty);
  mode::LoadGame_bool = false;
  // A stored game of the pack is offered on the start screen's resume prompt,
  // as the built-in game's is.
  levels.offerResume =
      levels.resumeOffered(engine().data(), engine().settings(), levels.difficulty);
  // Read before the move below, after which levels no longer holds a value to rely on.
  const char* next = levels.offerResume ? mode::kStartScreenName : kScreenName;
  mode::setCustomLevels(std::move(levels));
  engine().loadScreen(next);
}

void LevelEditorController::paste() {
  std::string error;
  std::optional<LevelPack> pack = readShareCode(pasted_, error);
  if (!pack) {
    if (pasteStatus) pasteStatus->text = upper(error);
    return;
  }
  StoredPack p;
  p.name = store_->freshName();
  p.pack = std::move(*pack);
  p.path = store_->pathOf(p.name);
  packs_.push_back(std::move(p));
  closePaste();
  openPack(packs_.size() - 1);
  changed();
  // Comes last, because openPack clears message_.
  say("ADDED " + upper(packName_));
}

void LevelEditorController::closePaste() {
  // Must precede setActive, since text input is switched off only while the panel is still active.
  // When onDestroy calls this with the panel shut, text input is left alone.
  if (pastePanel && pastePanel->activeSelf()) engine().setTextInput(false);
  if (pastePanel) pastePanel->setActive(false);
}

void LevelEditorController::onDestroy() {
  // A screen change with the panel open must not leave the keyboard up.
  closePaste();
}

// ---- the pack list ----

bool LevelEditorController::listOpen() const {
  return packsPanel && packsPanel->activeSelf();
}

void LevelEditorController::openList() {
  if (!packsPanel) return;
  packsPanel->setActive(true);
  packList_.setCount(packs_.size() + 1);  // and the new-pack row
  // List entries use the indexes of packs_, so this marks the open pack; the entry one past the
  // last pack is the new-pack row, which pick tells by its index.
  packList_.choose(packIndex_);
  refreshList();
}

void LevelEditorController::closeList() {
  if (packsPanel) packsPanel->setActive(false);
}

void LevelEditorController::pick(size_t entry) {
  closeList();
  if (entry >= packs_.size()) return newPack();
  openPack(entry);
}

void LevelEditorController::listKeys() {
  if (input().keyDown(eng::Key::Escape) || input().keyDown(eng::Key::Back)) {
    engine().consumeKeyDown(eng::Key::Escape);
    engine().consumeKeyDown(eng::Key::Back);
    return closeList();
  }
  const long by =
      (input().keyDown(eng::Key::Down) ? 1 : 0) - (input().keyDown(eng::Key::Up) ? 1 : 0);
  if (by) {
    packList_.step(by);
    refreshList();
  }
  if (input().keyDown(eng::Key::Return) || input().keyDown(eng::Key::Space))
    pick(packList_.chosen());
  else if (input().wheel != 0) {
    // A wheel's notch is a row (up shows the rows above).
    packList_.scroll(-std::lround(input().wheel));
    refreshList();
  }
}

void LevelEditorController::listPress(eng::Vec3 at) {
  // The position is in the touch area's own units, with y 0 at the middle of the rows. Nothing is
  // picked yet, since the press may turn into a drag.
  pressY_ = at.y;
  pressFirst_ = packList_.first();
  listScrolled_ = false;
}

void LevelEditorController::listDrag(eng::Vec3 at) {
  // The rows follow the finger: up shows the ones below.
  const float moved = at.y - pressY_;
  // Once set it holds until the next press, so dragging back to the start does not turn into a
  // tap.
  if (std::abs(moved) > kListDragSlack) listScrolled_ = true;
  if (!listScrolled_) return;
  // Counted from the first row at the press rather than from the last drag, so rounding does not
  // add up: 200 units up from first row 3 is lround(1.67) = 2, hence row 5. Signed, since a drag
  // downwards can pass below zero.
  packList_.scrollTo(static_cast<long>(pressFirst_) +
                     static_cast<long>(std::lround(moved / kListRowHeight)));
  refreshList();
}

void LevelEditorController::listRelease() {
  if (listScrolled_) return;
  // The row under the press, counted from the top of the rows.
  const float fromTop = (kListRowHeight * static_cast<float>(kListRows)) / 2 - pressY_;
  // A negative float cannot be turned into size_t, so a press above the rows must leave here.
  if (fromTop < 0) return;
  const size_t row = static_cast<size_t>(fromTop / kListRowHeight);
  if (row < kListRows && packList_.first() + row < packList_.count()) pick(packList_.first() + row);
}

void LevelEditorController::refreshList() {
  for (size_t r = 0; r < packRows.size(); ++r) {
    eng::Object* row = packRows[r].get();
    if (!row) continue;
    // The row objects stay in place and only their contents change: object r shows entry first() +
    // r, and rows past the last entry are hidden.
    const size_t entry = packList_.first() + r;
    row->setActive(entry < packList_.count());
    if (entry >= packList_.count()) continue;
    auto* name = row->findChild("pack_row_name")->getComponent<eng::TextLabel>();
    auto* detail = row->findChild("pack_row_detail")->getComponent<eng::TextLabel>();
    // The tint marks the entry the keys stand on, the gold name further down the pack being
    // edited; the two part as soon as the choice is moved.
    row->getComponent<eng::SpriteRenderer>()->color =
        entry == packList_.chosen() ? kChosenTint : kRowTint;
    if (entry >= packs_.size()) {
      name->text = "+ NEW PACK";
      name->color = ui::kInk;
      detail->text = "START A PACK OF ONE EMPTY LEVEL";
      detail->color = ui::kInkSoft;
      continue;
    }
    const StoredPack& p = packs_[entry];
    name->text = upper(p.name);
    name->color = entry == packIndex_ ? ui::kInkGold : ui::kInk;
    if (p.pack) {
      const size_t n = p.pack->levels.size();
      detail->text = std::to_string(n) + (n == 1 ? " LEVEL" : " LEVELS");
      detail->color = ui::kInkSoft;
    } else {
      detail->text = "DAMAGED: " + upper(p.fault);
      detail->color = kInkDamaged;
    }
  }
  if (packsRange) {
    const size_t shown = std::min(packList_.count(), packList_.first() + kListRows);
    packsRange->text = std::to_string(packs_.size()) + (packs_.size() == 1 ? " PACK" : " PACKS");
    if (packList_.moreAbove() || packList_.moreBelow())
      packsRange->text += "  \u00b7  ROWS " + std::to_string(packList_.first() + 1) + " TO " +
                          std::to_string(shown) + ": DRAG FOR MORE";
  }
}

void LevelEditorController::refreshPaste() {
  if (!pasteText) return;
  // The end of a long code, where the typing goes on.
  constexpr size_t kShown = 40;
  pasteText->text =
      pasted_.size() > kShown ? "..." + pasted_.substr(pasted_.size() - kShown) : pasted_;
  pasteText->text += "|";
}

// Redraws from editor_, packs_ and message_ without asking what changed, so a caller may run it
// after any step. The pointer to the level is good for this call only, as an edit can move the
// levels in memory.
void LevelEditorController::refresh() {
  const PackLevel* level = editor_ ? &editor_->level() : nullptr;
  const bool small = level && level->small;
  const float p = pitchOf(small);
  for (int32_t r = 0; r < kPackRows; ++r)
    for (int32_t c = 0; c < kPackCols; ++c) {
      // Full rows of kPackCols on either lattice, in the order buildLevelEditor adds the objects:
      // with 13 columns, row 2, column 3 is 29.
      const size_t i = static_cast<size_t>(r) * kPackCols + c;
      eng::Object* slot = i < cellSlots.size() ? cellSlots[i].get() : nullptr;
      eng::Object* brick = i < cellBricks.size() ? cellBricks[i].get() : nullptr;
      if (!slot || !brick) continue;
      const bool on = level && c < level->columns();
      slot->setActive(on);
      if (!on) continue;
      slot->localPosition = cellCentre(r, c, small);
      slot->localPosition.z = 1;
      slot->getComponent<eng::SpriteRenderer>()->size = {kSlotWidth * p, kBrickHeight * p};
      const std::string picture = brickPicture(level->grid.at(r, c));
      brick->setActive(!picture.empty());
      brick->localPosition = cellCentre(r, c, small);
      auto* sr = brick->getComponent<eng::SpriteRenderer>();
      sr->sprite = picture;
      sr->size = {kBrickWidth * p, kBrickHeight * p};
    }
  if (cursorMark) {
    cursorMark->setActive(level != nullptr);
    if (level) {
      cursorMark->localPosition = cellCentre(editor_->cursor().row, editor_->cursor().col, small);
      cursorMark->localPosition.z = 0.5f;
      // Taller than a brick, 0.8 of the pitch against 0.62, so it shows above and below the brick
      // drawn over it.
      cursorMark->getComponent<eng::SpriteRenderer>()->size = {p, p * 0.8f};
    }
  }
  const std::vector<int32_t>& palette = paletteCodes();
  for (size_t n = 0; n < palette.size() && n < swatches.size(); ++n)
    if (brushMark && editor_ && palette[n] == editor_->brush() && swatches[n]) {
      brushMark->localPosition = swatches[n]->localPosition;
      brushMark->localPosition.z = 0.5f;
    }
  if (brushMark) brushMark->setActive(editor_.has_value());
  if (title) {
    title->text = upper(packName_);
    if (editor_)
      title->text += "  \u00b7  LEVEL " + std::to_string(editor_->levelIndex() + 1) + " OF " +
                     std::to_string(editor_->pack().levels.size());
  }
  if (status) {
    std::string why;
    if (!message_.empty())
      status->text = message_;
    else if (!editor_)
      status->text = "DAMAGED: " + upper(packs_.empty() ? "" : packs_[packIndex_].fault);
    else if (!playable(why))
      status->text = upper(why);
    else
      status->text = "READY TO PLAY";
  }
  if (difficultyText) difficultyText->text = mode::difficultyLabel(kDifficulties[difficulty_]);
}

// Writes the editor's state as JSON. The level counts from 1, but first, chosen and cursor from 0.
// A damaged pack ends after the list fields, and each row is one text over the lattice's own
// columns, such as 1,0,50.
void LevelEditorController::dumpFields(nlohmann::json& out) const {
  out["pack"] = packName_;
  out["packs"] = packs_.size();
  out["damaged"] = !editor_.has_value();
  out["status"] = status ? status->text : "";
  out["list"] = {{"open", listOpen()},
                 {"first", packList_.first()},
                 {"chosen", packList_.chosen()},
                 {"count", packList_.count()}};
  if (!editor_) return;
  out["level"] = editor_->levelIndex() + 1;
  out["levels"] = editor_->pack().levels.size();
  out["brush"] = editor_->brush();
  out["cursor"] = {editor_->cursor().row, editor_->cursor().col};
  out["small"] = editor_->level().small;
  nlohmann::json rows = nlohmann::json::array();
  for (int32_t r = 0; r < kPackRows; ++r) {
    std::string row;
    for (int32_t c = 0; c < editor_->level().columns(); ++c) {
      if (c) row += ',';
      row += std::to_string(editor_->level().grid.at(r, c));
    }
    rows.push_back(row);
  }
  out["rows"] = rows;
}

// ---- buttons and the touch area ----

void B_LevelEditor::awake() {
  controller = screen().findComponent<LevelEditorController>();
}

void B_LevelEditor::onButtonClick() {
  if (auto* c = controller.get()) c->action(object().name);
}

void LevelEditorTouch::awake() {
  controller = screen().findComponent<LevelEditorController>();
}

void LevelEditorTouch::onPointerDown(const eng::PointerEvent& e) {
  auto* c = controller.get();
  if (!c) return;
  // The lattice passes world positions, since cellAt converts them itself; the list expects the
  // touch object's own units, in which listRelease measures.
  if (area_ == Area::Lattice)
    c->pointerDown(e.worldPos);
  else
    c->listPress(object().inverseTransformPoint(e.worldPos));
}

void LevelEditorTouch::onDrag(const eng::PointerEvent& e) {
  auto* c = controller.get();
  if (!c) return;
  if (area_ == Area::Lattice)
    c->pointerDrag(e.worldPos);
  else
    c->listDrag(object().inverseTransformPoint(e.worldPos));
}

void LevelEditorTouch::onPointerUp(const eng::PointerEvent&) {
  auto* c = controller.get();
  if (!c) return;
  if (area_ == Area::Lattice)
    c->pointerUp();
  else
    c->listRelease();
}

unsigned LevelEditorTouch::claimedNavigation() const {
  // The lattice reads the arrows for its cursor; the list also reads Return, Space, Escape and the
  // wheel in listKeys, so it claims everything.
  return area_ == Area::Lattice ? eng::kClaimArrows : eng::kClaimAll;
}

// ---- the screen ----

namespace {

struct Btn {
  const char* name;
  const char* caption;
  const char* family;
  float width;
};

// A row of buttons centred on the bar, gap apart.
void buttonRow(eng::Screen& s, eng::Object* bar, std::initializer_list<Btn> row, float y) {
  constexpr float kGap = 10;
  // Starts a gap short, as n buttons have n - 1 gaps. Two buttons of 200 give 410, so x starts at
  // -205 and the centres fall on -105 and 105.
  float total = -kGap;
  for (const Btn& b : row) total += b.width + kGap;
  float x = -total / 2;
  for (const Btn& b : row) {
    ui::Face look{b.family, "", b.caption};
    eng::Object* o = ui::buttonObject(s, bar, b.name, {x + b.width / 2, y, 0},
                                      {b.width, kButtonHeight}, look, 3);
    ui::addPushButton<B_LevelEditor>(o);
    x += b.width + kGap;
  }
}

}  // namespace

void LevelEditorController::onDisplayChanged() {
  layout();
}

void LevelEditorController::layout() {
  // The field group, at the largest scale that shows all of it between the
  // bars and across the canvas's column, centred there.
  const eng::Display& d = engine().display();
  eng::Camera& camera = screen().camera();
  // Set before pixelsPerUnit and screenToWorld, which work from this camera.
  camera.halfHeight = kCameraHalfHeight;
  const float cs = eng::canvasScale(d);
  // Pixel y runs downwards, so top is the smaller value: with cs 1 on a display 1920 pixels high,
  // 220 and 1675 leave 1455 for the field.
  const float top = kTopBarHeight * cs,
              bottom = static_cast<float>(d.height) - kBottomBarHeight * cs;
  const float across =
      std::min(static_cast<float>(d.width), eng::kCanvasWidth * cs) - 2 * kSideMargin * cs;
  const float ppu = eng::pixelsPerUnit(camera, d);
  // The tighter side decides: 11.1 units across or 16.15 up. 1455 pixels over 16.15 units is about
  // 90, and with 96 pixels to a world unit the scale is 0.94. The lower limit keeps it above zero
  // when the bars leave no room, as cellAt has to invert it.
  const float scale = std::max(0.01f, std::min(across / (kContentRight - kContentLeft),
                                               (bottom - top) / (kContentTop - kContentBottom)) /
                                          ppu);
  if (fieldGroup) {
    const eng::Vec3 centre =
        eng::screenToWorld(camera, d, {static_cast<float>(d.width) / 2, (top + bottom) / 2});
    fieldGroup->localScale = {scale, scale, scale};
    // The group's origin is not the middle of its content, which is at (4.5, 2.525); at scale 0.8
    // the group is therefore placed 3.6 left of and 2.02 below the wanted centre.
    fieldGroup->localPosition = {centre.x - scale * (kContentLeft + kContentRight) / 2,
                                 centre.y - scale * (kContentBottom + kContentTop) / 2, 0};
  }
  const eng::Vec2 extent = eng::canvasExtent(d);
  if (topBar) topBar->localPosition.y = extent.y / 2;
  if (bottomBar) bottomBar->localPosition.y = -extent.y / 2;
}

// Creates the objects and hands them to the controller; title, status, cell pictures and cell
// positions stay blank until its layout and refresh fill them in.
void buildLevelEditor(eng::Screen& s) {
  s.camera().halfHeight = kCameraHalfHeight;
  auto* controller = s.createObject("LevelEditorController")->addComponent<LevelEditorController>();
  s.createObject("GameMode")->addComponent<mode::GameMode>();

  ui::picture(s, nullptr, "background", "background", {0, 0, 20}, {60, 60}, {}, -20)
      ->getComponent<eng::SpriteRenderer>()
      ->coversScreen = true;
  // The field as the game draws it: frame and walls, the lattice, the palette.
  auto* field = s.createObject("editor_field_gr");
  controller->fieldGroup = field;
  ui::picture(s, field, "field_gr", "panel_dark", kFramePosition, kFrameSize,
              eng::Color{1, 1, 1, 0.55f}, -15);
  buildFieldWalls(s, field, kWallBottom, false);

  auto* lattice = s.createObject("lattice_gr", field);
  for (int32_t r = 0; r < kPackRows; ++r)
    for (int32_t c = 0; c < kPackCols; ++c) {
      const std::string at = std::to_string(r) + "_" + std::to_string(c);
      controller->cellSlots.push_back(ui::picture(s, lattice, "slot_" + at, "white", {}, {1, 1},
                                                  eng::Color{1, 1, 1, 0.07f}, -10));
      controller->cellBricks.push_back(
          ui::picture(s, lattice, "cell_" + at, "", {}, {1, 1}, {}, 2));
    }
  controller->cursorMark = ui::picture(s, lattice, "cursor", "white", {}, {1, 1},
                                       eng::Color{1, 0.85f, 0.35f, 0.45f}, -5);
  // The whole field takes the strokes, the lattice's edges included.
  auto* touch = s.createObject("lattice_touch", field);
  // Spans x -0.5 to 9.5, the walls' inner edges, and y -2.9 to 10.1. It ends above the upper
  // swatches, whose tops are at -4.2, so it does not cover them.
  touch->localPosition = {4.5f, 3.6f, 2};
  touch->addComponent<eng::BoxCollider>(eng::Vec2{10, 13})->isTrigger = true;
  touch->addComponent<LevelEditorTouch>(LevelEditorTouch::Area::Lattice);

  controller->brushMark = ui::picture(s, field, "brush_mark", "white", {},
                                      {kSwatchSize.x + 0.14f, kSwatchSize.y + 0.14f},
                                      eng::Color{1, 0.85f, 0.35f, 1}, -5);
  const std::vector<int32_t>& palette = paletteCodes();
  for (size_t n = 0; n < palette.size(); ++n) {
    const int32_t code = palette[n];
    // The 12th code (n = 11) opens the second row: 11 % 11 puts it at x 0, and 11 / 11 picks the
    // lower height.
    const float x = kColumn0X + kPalettePitch * static_cast<float>(n % kPalettePerRow);
    auto* sw = ui::picture(s, field, "brush_" + std::to_string(code), brickPicture(code),
                           {x, kPaletteY[n / kPalettePerRow], 0}, kSwatchSize, {}, 2);
    sw->addComponent<eng::BoxCollider>(kSwatchSize);
    sw->addComponent<B_LevelEditor>();
    controller->swatches.push_back(sw);
  }

  auto* canvas = s.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  auto* top = s.createObject("levels_top_gr", canvas);
  controller->topBar = top;
  controller->title = ui::label(s, top, "levels_title", "", {0, -40, 0}, kTitleFont, ui::kInkGold)
                          ->getComponent<eng::TextLabel>();
  controller->title->maxWidth = 1040;
  controller->status =
      ui::label(s, top, "levels_status", "", {0, -88, 0}, kStatusFont, ui::kInkSoft)
          ->getComponent<eng::TextLabel>();
  controller->status->maxWidth = 1040;
  buttonRow(s, top,
            {{"b_levels_back", "BACK", "button_grey", 122},
             {"b_levels_prev", "<", "button_blue", 100},
             {"b_levels_next", ">", "button_blue", 100},
             {"b_levels_add", "NEW", "button_green", 118},
             {"b_levels_copy", "COPY", "button_green", 118},
             {"b_levels_delete", "DELETE", "button_red", 140},
             {"b_levels_move_back", "MOVE <", "button_purple", 140},
             {"b_levels_move_on", "MOVE >", "button_purple", 140}},
            -165);
  auto* bottom = s.createObject("levels_bottom_gr", canvas);
  controller->bottomBar = bottom;
  buttonRow(s, bottom,
            {{"b_levels_undo", "UNDO", "button_blue", 140},
             {"b_levels_redo", "REDO", "button_blue", 140},
             {"b_levels_clear", "CLEAR", "button_red", 150},
             {"b_levels_lattice", "11 | 13", "button_purple", 150},
             {"b_levels_share", "SHARE", "button_orange", 160},
             {"b_levels_paste", "PASTE CODE", "button_orange", 230}},
            190);
  buttonRow(s, bottom,
            {{"b_levels_packs", "PACKS", "button_grey", 200},
             {"b_levels_difficulty", "", "button_grey", 200},
             {"b_levels_test", "TEST", "button_green", 170},
             {"b_levels_play", "PLAY", "button_green", 170}},
            85);
  // Built without a caption, as the text changes with the difficulty; refresh writes it into this
  // label.
  if (eng::Object* d = bottom->findChild("b_levels_difficulty"))
    controller->difficultyText =
        ui::label(s, d, "levels_difficulty", "CLASSIC", {0, 2, 0}, kFont, ui::kInk, 6)
            ->getComponent<eng::TextLabel>();

  // Pasting a code: a panel over everything with a text field.
  auto* panel =
      ui::picture(s, canvas, "paste_panel", "panel_dark", {0, 100, 0}, {980, 520}, {}, 10);
  // Far larger than the picture, so a press beside the panel lands here and not on a button behind
  // it.
  panel->addComponent<eng::BoxCollider>(eng::Vec2{6000, 6000});
  ui::label(s, panel, "paste_title", "PASTE CODE", {0, 180, 0}, kTitleFont, ui::kInkGold, 11);
  auto* box = ui::picture(s, panel, "paste_field", "white", {0, 60, 0}, {880, 90},
                          eng::Color{1, 1, 1, 0.9f}, 11);
  box->addComponent<eng::BoxCollider>(eng::Vec2{880, 90});
  controller->pasteText = ui::label(s, box, "paste_text", "", {0, 0, 0}, kFont, ui::kInkDark, 12)
                              ->getComponent<eng::TextLabel>();
  controller->pasteText->maxWidth = 860;
  controller->pasteStatus =
      ui::label(s, panel, "paste_status", "", {0, -40, 0}, kStatusFont, ui::kInkSoft, 11)
          ->getComponent<eng::TextLabel>();
  controller->pasteStatus->maxWidth = 900;
  buttonRow(s, panel,
            {{"b_paste_add", "ADD", "button_green", 200},
             {"b_paste_cancel", "CANCEL", "button_grey", 200}},
            -160);
  controller->pastePanel = panel;
  panel->setActive(false);

  // The pack list: a panel over the dimmed screen, its rows reused as it scrolls.
  auto* packs = s.createObject("packs_gr", canvas);
  ui::picture(s, packs, "packs_dim", "white", {}, {6000, 6000}, eng::Color{0, 0, 0, 0.5f}, 9)
      ->addComponent<eng::BoxCollider>(eng::Vec2{6000, 6000});
  auto* list =
      ui::picture(s, packs, "packs_panel", "panel_dark", {0, 0, 0}, kListPanelSize, {}, 10);
  ui::label(s, list, "packs_title", "MY PACKS", {0, kListTitleY, 0}, kTitleFont, ui::kInkGold, 11);
  const float rowsHeight = kListRowHeight * static_cast<float>(LevelEditorController::kListRows);
  for (size_t r = 0; r < LevelEditorController::kListRows; ++r) {
    const float y = kListFirstRowY - kListRowHeight * static_cast<float>(r);
    auto* row = ui::picture(s, list, "pack_row_" + std::to_string(r), "white", {0, y, 0},
                            kListRowSize, kRowTint, 11);
    // The name, and under it the levels or why the file is damaged.
    auto* name = ui::label(s, row, "pack_row_name", "", {-420, 18, 0}, kFont, ui::kInk, 12)
                     ->getComponent<eng::TextLabel>();
    name->align = eng::TextLabel::Align::Left;
    name->maxWidth = 840;
    auto* detail =
        ui::label(s, row, "pack_row_detail", "", {-420, -24, 0}, kStatusFont, ui::kInkSoft, 12)
            ->getComponent<eng::TextLabel>();
    detail->align = eng::TextLabel::Align::Left;
    detail->maxWidth = 840;
    controller->packRows.push_back(row);
  }
  // One invisible area over the rows takes the presses, so a drag can begin on any row. Its upper
  // edge is 540 + 60 = 600, half a pitch above the first row's centre, which is where listRelease
  // starts counting.
  auto* rows = ui::picture(s, list, "packs_list_touch", "white",
                           {0, kListFirstRowY + kListRowHeight / 2 - rowsHeight / 2, 0},
                           {kListRowSize.x, rowsHeight}, eng::Color{1, 1, 1, 0}, 13);
  rows->addComponent<eng::BoxCollider>(eng::Vec2{kListRowSize.x, rowsHeight});
  rows->addComponent<LevelEditorTouch>(LevelEditorTouch::Area::PackList);
  controller->packsRange =
      ui::label(s, list, "packs_range", "", {0, kListRangeY, 0}, kStatusFont, ui::kInkSoft, 11)
          ->getComponent<eng::TextLabel>();
  controller->packsRange->maxWidth = 900;
  buttonRow(s, list, {{"b_packs_close", "CLOSE", "button_grey", 220}}, kListButtonsY);
  controller->packsPanel = packs;
  packs->setActive(false);
}

void registerLevelEditor(eng::Registry& registry) {
  registry.addScreen(kLevelsScreenName, buildLevelEditor);
}

}  // namespace breaker
