#include "block/landing_ghost.h"

#include <nlohmann/json.hpp>

#include "block/block_in_game.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace block {

void LandingGhost::awake() {
  blockInGame_ = screen().findComponent<BlockInGame>();
}

void LandingGhost::show(const eng::Object& piece) {
  BlockInGame* game = blockInGame_.get();
  if (!game || !game->CheckIsValidPosition(piece)) {
    hide();
    return;
  }
  at_.clear();
  std::vector<std::string> pictures;
  for (eng::Object* cell : piece.children()) {
    at_.push_back(BlockInGame::Round(cell->position().xy()));
    const auto* sprite = cell->getComponent<eng::SpriteRenderer>();
    pictures.push_back(sprite ? sprite->sprite : "cell_1");
  }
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
    o->setPosition({at_[i].x, at_[i].y, 0});
    auto* sprite = o->getComponent<eng::SpriteRenderer>();
    sprite->sprite = pictures[i];
    sprite->color = eng::Color{1, 1, 1, kAlpha};
  }
  shown_ = true;
}

void LandingGhost::hide() {
  for (auto& o : pool_)
    if (o) o->setActive(false);
  at_.clear();
  shown_ = false;
}

void LandingGhost::dumpFields(nlohmann::json& out) const {
  out["shown"] = shown_;
  nlohmann::json cells = nlohmann::json::array();
  for (const eng::Vec2& c : at_) cells.push_back({c.x, c.y});
  out["cells"] = std::move(cells);
}

}  // namespace block
