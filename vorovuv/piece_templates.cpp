/*
 * Registers builder functions under prefab paths for the pieces, the stack cell, the glow mark and
 * the burst. Pieces and stack cells get their squares from cellObject, so a cell carries the same
 * sprite and colour index in the well, the preview and the stack. The movement components start
 * switched off, and whoever places the object enables them once it stands where it belongs.
 */
#include "vorovuv/piece_templates.h"

#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/game_kit.h"
#include "vorovuv/glow_mark.h"
#include "vorovuv/pieces.h"
#include "vorovuv/vorovuv_mino.h"
#include "vorovuv/vorovuv_tetromino.h"

namespace vorovuv {

namespace {
constexpr float kCellSize = 1.0f;  // cells touch, as in the well
constexpr int kCellOrder = 2;
constexpr int kGlowOrder = 3;
// Wider than a cell by 0.15, so a rim of 0.075 shows on each side of the cell it marks.
constexpr float kGlowSize = 1.15f;

eng::Object* cellObject(eng::Screen& screen, eng::Object* parent, const std::string& name) {
  auto* cell = screen.createObject(name, parent);
  auto* sprite = cell->addComponent<eng::SpriteRenderer>("cell_1", eng::Vec2{kCellSize, kCellSize});
  sprite->sortingOrder = kCellOrder;
  // The index starts at 0 and the sprite at "cell_1"; setMinoColor later sets both together.
  cell->addComponent<gamekit::BlockMinoIndex>();
  return cell;
}
}  // namespace

void registerTemplates(eng::Registry& registry) {
  for (const PieceShape& shape : pieceShapes()) {
    // Capturing by reference holds because shape refers to an element of the constant static table
    // behind pieceShapes(), not to a copy local to this loop.
    registry.addTemplate(std::string(kPiecePathPrefix) + shape.name, [&shape](eng::Screen& screen,
                                                                              eng::Object* parent) {
      auto* root = screen.createObject(shape.name, parent);
      // Off in the template: a preview never moves.
      root->addComponent<VorovUvTetromino>()->setEnabled(false);
      int i = 0;
      for (const CellOffset& c : shape.cells) {
        // Children are created in the order of shape.cells, so child i is named "mino_i" and sits
        // at offset i.
        auto* cell = cellObject(screen, root, "mino_" + std::to_string(i++));
        cell->localPosition = {static_cast<float>(c.x), static_cast<float>(c.y), 0};
      }
      return root;
    });
  }
  registry.addTemplate(std::string(kPiecePathPrefix) + kStackCellName,
                       [](eng::Screen& screen, eng::Object* parent) {
                         auto* cell = cellObject(screen, parent, kStackCellName);
                         // Switched on when the cell joins the stack.
                         cell->addComponent<VorovUvMino>()->setEnabled(false);
                         return cell;
                       });
  registry.addTemplate(kGlowTemplate, [](eng::Screen& screen, eng::Object* parent) {
    auto* glow = screen.createObject("block_glow", parent);
    auto* sprite =
        glow->addComponent<eng::SpriteRenderer>("cell_glow", eng::Vec2{kGlowSize, kGlowSize});
    sprite->sortingOrder = kGlowOrder;
    sprite->color.a = 0.6f;
    glow->addComponent<GlowMark>();
    return glow;
  });
  registry.addTemplate(kBurstTemplate, [](eng::Screen& screen, eng::Object* parent) {
    return gamekit::addBurst(screen, parent, "mino_burst",
                             {.size = 0.35f, .count = 14, .speed = 3.5f, .lifetime = 0.5f});
  });
}

}  // namespace vorovuv
