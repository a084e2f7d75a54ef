/*
 * Draws the landing preview from two pools of sprites, one for cells and one for line bars, which
 * are children of this object and are switched on and off rather than destroyed. show() rounds the
 * piece's cells to board cells into at_, dresses one pooled sprite per cell, then lets findLines()
 * derive rows_ and columns_ and showLines() lay a bar over each. hide() switches both pools off
 * and empties those lists. awake() has to run first, because the other steps read the board
 * through blockInGame_.
 */
#include "block/landing_ghost.h"

#include <nlohmann/json.hpp>

#include "block/block_in_game.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "mode/game_mode.h"

namespace block {

namespace {
constexpr float kLineZ = 0.25f;  // in front of the board's cells (0.5)
}  // namespace

void LandingGhost::awake() {
  blockInGame_ = screen().requireComponent<BlockInGame>();
}

void LandingGhost::show(const eng::Object& piece) {
  const BlockInGame* game = blockInGame_.get();
  const bool fits = game->CheckIsValidPosition(piece);
  at_.clear();
  std::vector<std::string> pictures;
  for (eng::Object* cell : piece.children()) {
    const eng::Vec2 at = BlockInGame::Round(cell->position().xy());
    // One cell off the board drops the whole preview. hide() also clears at_, so the cells
    // gathered before this one do not linger in cells() or the dump.
    if (at.x < 0 || at.y < 0 || at.x >= game->board.gridWidth || at.y >= game->board.gridHeight) {
      hide();  // partly off the board: a drop there simply goes home
      return;
    }
    at_.push_back(at);
    const auto* sprite = cell->getComponent<eng::SpriteRenderer>();
    pictures.push_back(sprite ? sprite->sprite : "cell_1");
  }
  // The pool only grows. After a five-cell piece, a three-cell one reuses sprites 0 to 2 and the
  // loop below switches 3 and 4 off.
  while (pool_.size() < at_.size()) {
    eng::Object* o = screen().createObject("ghost_cell", &object());
    o->addComponent<eng::SpriteRenderer>("cell_1", eng::Vec2{1, 1})->sortingOrder = kOrder;
    pool_.push_back(o);
  }
  for (size_t i = 0; i < pool_.size(); ++i) {
    eng::Object* o = pool_[i].get();
    if (!o) continue;
    o->setActive(i < at_.size());
    if (i >= at_.size()) continue;
    // A red cell covers the taken cell under it; a fitting ghost lies under the board's cells.
    o->setPosition({at_[i].x, at_[i].y, fits ? 0 : kLineZ});
    auto* sprite = o->getComponent<eng::SpriteRenderer>();
    sprite->sprite = fits ? pictures[i] : kRefusedPicture;
    sprite->color = fits ? eng::Color{1, 1, 1, kAlpha} : kRefusedTint;
    sprite->sortingOrder = fits ? kOrder : kLineOrder;
  }
  shown_ = true;
  fits_ = fits;
  // findLines() reads at_ and fits_, and showLines() reads the lists it fills, so these calls must
  // stay last and in this order.
  findLines();
  showLines();
}

void LandingGhost::findLines() {
  rows_.clear();
  columns_.clear();
  const BlockInGame* game = blockInGame_.get();
  // Match3 clears groups, not lines; a piece that does not fit completes none.
  if (!fits_ || mode::GameMode::Global_Match3_Bool) return;
  auto covered = [this](int x, int y) {
    for (const eng::Vec2& c : at_)
      if (static_cast<int>(c.x) == x && static_cast<int>(c.y) == y) return true;
    return false;
  };
  // A cell counts as full when it is taken or the ghost covers it: on a board ten wide, a row with
  // eight taken cells and the ghost over the other two is reported.
  auto full = [&](int x, int y) { return !game->GridIsEmpty(x, y) || covered(x, y); };
  for (int y = 0; y < game->board.gridHeight; ++y) {
    bool all = true;
    for (int x = 0; x < game->board.gridWidth && all; ++x) all = full(x, y);
    if (all) rows_.push_back(y);
  }
  for (int x = 0; x < game->board.gridWidth; ++x) {
    bool all = true;
    for (int y = 0; y < game->board.gridHeight && all; ++y) all = full(x, y);
    if (all) columns_.push_back(x);
  }
}

void LandingGhost::showLines() {
  const BlockInGame* game = blockInGame_.get();
  const size_t n = rows_.size() + columns_.size();
  while (linePool_.size() < n) {
    eng::Object* o = screen().createObject("ghost_line", &object());
    auto* r = o->addComponent<eng::SpriteRenderer>("white", eng::Vec2{1, 1});
    r->sortingOrder = kLineOrder;
    r->color = eng::Color{1.0f, 0.84f, 0.3f, kLineAlpha};
    linePool_.push_back(o);
  }
  const float w = static_cast<float>(game->board.gridWidth);
  const float h = static_cast<float>(game->board.gridHeight);
  for (size_t i = 0; i < linePool_.size(); ++i) {
    eng::Object* o = linePool_[i].get();
    if (!o) continue;
    o->setActive(i < n);
    if (i >= n) continue;
    auto* r = o->getComponent<eng::SpriteRenderer>();
    // Bars are handed out to rows first, then columns. With rows {4} and columns {2, 7}, bar 0
    // covers row 4 and bars 1 and 2 take columns_[0] and columns_[1].
    if (i < rows_.size()) {
      // Cell centres run from 0 to w - 1, so the bar's middle is (w - 1) / 2, which is 4.5 for a
      // width of 10.
      o->setPosition({(w - 1) / 2, static_cast<float>(rows_[i]), kLineZ});
      r->size = {w, 1};
    } else {
      o->setPosition({static_cast<float>(columns_[i - rows_.size()]), (h - 1) / 2, kLineZ});
      r->size = {1, h};
    }
  }
}

void LandingGhost::hide() {
  for (auto& o : pool_)
    if (o) o->setActive(false);
  for (auto& o : linePool_)
    if (o) o->setActive(false);
  at_.clear();
  rows_.clear();
  columns_.clear();
  shown_ = false;
  fits_ = false;
}

void LandingGhost::dumpFields(nlohmann::json& out) const {
  out["shown"] = shown_;
  out["fits"] = fits();
  nlohmann::json cells = nlohmann::json::array();
  for (const eng::Vec2& c : at_) cells.push_back({c.x, c.y});
  out["cells"] = std::move(cells);
  out["fullRows"] = rows_;
  out["fullColumns"] = columns_;
}

}  // namespace block
