// VorovUvInGame: what the player sees of a pass besides the cells going: the
// points each group made, the chain counter, and the banner of a new level.
// None of it touches the rules; it only reads what they did.

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/floating_text.h"
#include "vorovuv/vorovuv_in_game.h"

namespace vorovuv {

namespace {

namespace ui = eng::ui;

// "+N" over a vanished group (world units): rises about half a cell and is
// gone in 0.8 s, kept clear of the score panel and inside the view.
gamekit::FloatLook pointsLook() {
  gamekit::FloatLook l;
  l.fontSize = 0.72f;
  l.color = ui::kInk;
  l.rise = 0.6f;
  l.lifetime = 0.8;
  l.fadeFrom = 0.45;
  l.popScale = 1.25f;
  l.sortingOrder = 22;
  return l;
}

// "×N" under the stack, where the well is free while a chain runs (no piece is
// in it then). The next piece comes about 0.3 s after the last pass; by then the
// counter is fading, and it is gone before the piece has risen far.
gamekit::FloatLook chainLook() {
  gamekit::FloatLook l;
  l.fontSize = 1.5f;
  l.color = ui::kInkGold;
  l.rise = 0.3f;
  l.lifetime = 0.65;
  l.fadeFrom = 0.45;
  l.popScale = 1.6f;
  l.sortingOrder = 25;
  return l;
}
constexpr float kChainLowest = 1.5f;  // centre height at the least
constexpr float kFeedbackZ = -3;      // in front of cells and bursts

// Level-up banner (canvas units): a ribbon across the top band, over the score
// panel and the preview box, never over the well.
gamekit::FloatLook levelLook() {
  gamekit::FloatLook l;
  l.fontSize = 74;
  l.color = ui::kInkGold;
  l.lifetime = 1.3;
  l.fadeFrom = 0.7;
  l.popScale = 1.12f;
  l.backdrop = "sign";
  l.backdropSize = {920, 250};
  return l;
}
constexpr float kLevelTextUp = 20;  // the title sits above the centre, the level below it
constexpr eng::Vec3 kLevelLine{0, -36, 0};
constexpr float kLevelLineFont = 40;
// The banner is centred on the screen at the score panel's height.
constexpr float kBannerX = 0;

}  // namespace

void VorovUvInGame::ShowPassFeedback(const std::vector<VanishedGroup>& groups) {
  ++chain_.step;
  eng::Object* parent = hud.feedbackWorld_gr.get();
  if (!parent) return;
  for (const VanishedGroup& g : groups) {
    // What the rules added for this group: the pass's points per cell times its cells.
    const long long points = static_cast<long long>(chain_.scoreAdd) * g.cells;
    auto* f = gamekit::spawnFloatingText(screen(), parent, "score_float_gr",
                                         std::string("+").append(std::to_string(points)),
                                         {g.centre.x, g.centre.y, kFeedbackZ}, pointsLook());
    f->keepClearOf = hud.scoreUI_gr;
    f->place();
  }
  if (chain_.step < 2) return;
  // Centred under the stack as it stands after the pass (the cells still to
  // settle only move up, out of its way).
  int lowest = well.gridHeight;
  for (int x = 0; x < well.gridWidth; ++x)
    for (int y = 0; y < well.gridHeight; ++y)
      if (well.grid[x][y] && !well.grid[x][y]->destroyed()) lowest = std::min(lowest, y);
  const float y = std::max(kChainLowest, 0.5f * static_cast<float>(lowest - 1));
  gamekit::spawnFloatingText(screen(), parent, "chain_counter_gr",
                             std::string("\u00D7").append(std::to_string(chain_.step)),
                             {0.5f * static_cast<float>(well.gridWidth - 1), y, kFeedbackZ},
                             chainLook());
}

void VorovUvInGame::ShowLevelUpBanner() {
  eng::Object* parent = hud.feedbackUi_gr.get();
  if (!parent) return;
  // One at a time: a second level in quick succession replaces the first.
  gamekit::clearFeedback(screen(), parent);
  auto* f = gamekit::spawnFloatingText(screen(), parent, "level_up_gr", "LEVEL UP!",
                                       {kBannerX, kLevelTextUp, 0}, levelLook());
  // The ribbon and the level line stay centred; only the title sits high.
  if (eng::Object* back = f->object().findChild("backdrop"))
    back->localPosition = {0, -kLevelTextUp, 0};
  ui::label(screen(), &f->object(), "level_line",
            std::string("LEVEL  ").append(std::to_string(progress.level)),
            kLevelLine - eng::Vec3{0, kLevelTextUp, 0}, kLevelLineFont, ui::kInk);
  f->followHeightOf = hud.scoreUI_gr;
  f->place();
}

}  // namespace vorovuv
