/*
 * Fills the registry with builders that put Block's objects together on demand: pieces, board
 * cells, the landing glow, bursts, line signs, the bomb and its blast. A builder runs when its
 * template is instantiated, and returns the root object it made under the given parent. Pieces and
 * the board cell share one cell builder and go through addBoth(), which can register them under a
 * second, shared path. A piece is built with its drag handler and touch box switched off, so it
 * ignores the pointer until other code enables both.
 */
#include "block/block_templates.h"

#include <algorithm>
#include <array>

#include "block/block_tetromino.h"
#include "block/bomb_blast.h"
#include "block/bomb_count_down.h"
#include "block/effect_fade.h"
#include "block/pieces.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/block_mino_index.h"
#include "gamekit/game_kit.h"

namespace block {

namespace {

namespace ui = eng::ui;

// Sorting orders, lowest drawn first: landed cells, offered pieces, glows, bombs, signs. A label
// takes its picture's order plus one, so gaps must be left for it: the bomb's number uses 6 and
// the sign's text 9.
constexpr int kBoardCellOrder = 2;
constexpr int kPieceCellOrder = 3;  // a held piece draws over the board
constexpr int kGlowOrder = 4;
constexpr int kBombOrder = 5;
constexpr int kSignOrder = 8;
// Touch area of a piece beyond its cells, and at least this wide, in its own
// units (a slot shows it at half size).
constexpr float kTouchMargin = 1.0f;
constexpr float kMinTouchSize = 3.4f;

constexpr float kGlowSize = 1.2f;
constexpr eng::Vec2 kSignSize{4.6f, 1.35f};
constexpr float kSignFont = 0.6f;
constexpr float kSignMargin = 0.15f;  // world units kept clear at the view's edge

// Texts of the line signs, by the number of rows and columns completed.
constexpr std::array<const char*, 6> kSignTexts = {"GOOD!",    "GREAT!",     "SUPER!",
                                                   "AMAZING!", "FANTASTIC!", "UNREAL!"};

// Used for the cells of a piece and for the board cell alike, so both carry a sprite and a
// BlockMinoIndex; the landing code reads that index from the piece's cell to make the board's.
eng::Object* cellObject(eng::Screen& screen, eng::Object* parent, const std::string& name,
                        int order) {
  auto* cell = screen.createObject(name, parent);
  cell->addComponent<eng::SpriteRenderer>("cell_1", eng::Vec2{1, 1})->sortingOrder = order;
  cell->addComponent<gamekit::BlockMinoIndex>();
  return cell;
}

eng::Object* buildPiece(eng::Screen& screen, eng::Object* parent, const PieceShape& shape) {
  auto* root = screen.createObject(shape.name, parent);
  // Both are switched on when the piece has grown in (or is restored).
  root->addComponent<BlockTetromino>()->setEnabled(false);
  // The bounds start at 0, so the root's own place counts as covered even if a shape has no cell
  // there.
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int i = 0;
  for (const CellOffset& c : shape.cells) {
    auto* cell = cellObject(screen, root, "mino_" + std::to_string(i++), kPieceCellOrder);
    cell->localPosition = {static_cast<float>(c.x), static_cast<float>(c.y), 0};
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // A row of three cells (x 0 to 2, y 0) gets 2 + 1 + 1 = 4 wide; its height would be 0 + 1 + 1 =
  // 2 and is raised to 3.4.
  const eng::Vec2 size{std::max(kMinTouchSize, static_cast<float>(maxX - minX) + 1 + kTouchMargin),
                       std::max(kMinTouchSize, static_cast<float>(maxY - minY) + 1 + kTouchMargin)};
  auto* collider = root->addComponent<eng::BoxCollider>(size);
  // Centres the box on the cells, since the root need not be in their middle: the row of three
  // gets the offset (1, 0).
  collider->offset = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  collider->setEnabled(false);
  return root;
}

// Registers under Block's own path, and under the shared one while nobody
// else has it.
void addBoth(eng::Registry& registry, const std::string& name, eng::Registry::TemplateBuilder b) {
  const std::string shared = std::string(kPiecePathPrefix) + name;
  // The shared path takes a copy of the builder and must come first, because the line after it
  // moves the builder away.
  if (!registry.templ(shared)) registry.addTemplate(shared, b);
  registry.addTemplate(templatePath(name), std::move(b));
}

}  // namespace

void registerTemplates(eng::Registry& registry) {
  // Each builder keeps a reference to its shape, not a copy, so the shapes must stay alive and in
  // place for as long as a piece can be instantiated.
  for (const PieceShape& shape : pieceShapes())
    addBoth(registry, shape.name,
            [&shape](eng::Screen& s, eng::Object* parent) { return buildPiece(s, parent, shape); });
  addBoth(registry, kBoardCellName, [](eng::Screen& s, eng::Object* parent) {
    return cellObject(s, parent, kBoardCellName, kBoardCellOrder);
  });

  registry.addTemplate(kLandingGlowTemplate, [](eng::Screen& s, eng::Object* parent) {
    auto* glow = ui::picture(s, parent, "Bl_block_glow", "cell_glow", {}, {kGlowSize, kGlowSize},
                             eng::Color{1, 1, 1, 0.7f}, kGlowOrder);
    auto* fade = glow->addComponent<EffectFade>();
    fade->lifetime = 0.35f;
    fade->fadeFrom = 0.2f;
    // Equal to the alpha the picture is created with, so the two should be changed together.
    fade->alpha = 0.7f;
    return glow;
  });
  registry.addTemplate(kCellBurstTemplate, [](eng::Screen& s, eng::Object* parent) {
    return gamekit::addBurst(s, parent, "mino_burst",
                             {.size = 0.35f, .count = 14, .speed = 3.5f, .lifetime = 0.5f});
  });
  registry.addTemplate(kSparkleTemplate, [](eng::Screen& s, eng::Object* parent) {
    return gamekit::addBurst(s, parent, "particle_pozdr",
                             {.size = 0.45f,
                              .count = 40,
                              .speed = 6.0f,
                              .lifetime = 0.9f,
                              .color = ui::kInkGold,
                              .sprite = "spark"});
  });
  // Paths count from 1 while the texts count from 0: i = 0 gives prefab/sign_1_line with GOOD!, i
  // = 5 gives prefab/sign_6_line with UNREAL!. The drag handler's kLineSigns spells out the same
  // paths, so both lists must change together.
  for (size_t i = 0; i < kSignTexts.size(); ++i) {
    const std::string path = "prefab/sign_" + std::to_string(i + 1) + "_line";
    const char* text = kSignTexts[i];
    registry.addTemplate(path, [text, i](eng::Screen& s, eng::Object* parent) {
      // The sign stands where the rules put it; its ribbon may slide inside the view.
      auto* sign = s.createObject("sign_" + std::to_string(i + 1) + "_line", parent);
      auto* ribbon = ui::picture(s, sign, "ribbon", "sign", {}, kSignSize, {}, kSignOrder);
      ui::label(s, ribbon, "text", text, {0, 0.02f, 0}, kSignFont, ui::kInkGold, kSignOrder + 1);
      auto* fade = sign->addComponent<EffectFade>();
      fade->lifetime = 1.1f;
      fade->fadeFrom = 0.6f;
      fade->popScale = 0.5f;
      fade->drift = {0, 0.9f};
      // Half the ribbon plus the margin: 4.6 / 2 + 0.15 = 2.45 world units on each side of its
      // centre.
      fade->keepInViewHalfWidth = kSignSize.x / 2 + kSignMargin;
      return sign;
    });
  }

  registry.addTemplate("prefab/bomb_gr", [](eng::Screen& s, eng::Object* parent) {
    auto* bomb = ui::picture(s, parent, "bomb_gr", "bomb", {}, {0.95f, 0.95f}, {}, kBombOrder);
    auto* hud = ui::label(s, bomb, "CountDownValueHud", "10", {0.04f, -0.1f, -0.01f}, 0.42f,
                          ui::kInk, kBombOrder + 1);
    // A red glow under the bomb, lit only while it is about to go off.
    auto* alarm = ui::picture(s, bomb, "bomb_alarm", "particle", {}, {1.9f, 1.9f},
                              BombCountDown::kAlarmColor, kGlowOrder);
    alarm->getComponent<eng::SpriteRenderer>()->color.a = 0;
    // CountDownValue is left at its default of 0 although the label reads 10; the two agree once
    // the value is set and showValue() is called.
    auto* count = bomb->addComponent<BombCountDown>();
    count->CountDownValueHud = hud;
    count->alarm = alarm;
    return bomb;
  });
  gamekit::addBombBurstTemplate(registry);
  // Only a bare object is made here; BombBlast creates the visible parts in its start(), around
  // the place where the object then stands.
  registry.addTemplate(kBombBlastTemplate, [](eng::Screen& s, eng::Object* parent) {
    auto* blast = s.createObject("Bomb_Blast", parent);
    blast->addComponent<BombBlast>();
    return blast;
  });
}

}  // namespace block
