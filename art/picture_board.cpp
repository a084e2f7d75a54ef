// Board pieces: the cells of both block games, their glow and empty slot, the
// board and well frames, and the title art built from the same cells.
#include <string>

#include "art/picture_kit.h"

namespace art::pictures {

using namespace raster;

namespace {

constexpr int kCell = kPicturePixelsPerUnit;
constexpr float kFrameUnit = kPicturePixelsPerUnit / 2.f;  // frames span many cells

// A cell body with its engraved mark: a dark cut with a light lip below it.
void drawCell(Canvas& c, Box box, float r, Color base, int markIndex) {
  float w = box.x1 - box.x0;
  CandyStyle style;
  style.rim = w * 0.03f;
  style.bevel = w * 0.07f;
  drawCandyBox(c, box, r, base, style);
  if (markIndex <= 0) return;
  Vec centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f - style.bevel * 0.5f};
  float size = w * 0.56f;
  Glyph mark = cellMark(markIndex);
  bool pale = markIndex == kCellColors;  // the white cell needs a cooler, stronger cut
  Color cut = pale ? hex(0x8C9BB8, 0.55f) : withAlpha(darker(base, 0.42f), 0.42f);
  drawGlyph(c, mark, centre, size, withAlpha(lighter(base, 0.6f), 0.5f), {0, w * 0.018f});
  drawGlyph(c, mark, centre, size, cut);
  // A small sparkle keeps the top-left corner lively.
  fill(c, Ellipse{{box.x0 + w * 0.24f, box.y0 + w * 0.2f}, w * 0.08f, w * 0.045f},
       withAlpha(kWhite, 0.7f), 2.f);
}

Image cellPicture(int index) {
  Canvas c(kCell, kCell);
  drawCell(c, {2, 2, kCell - 2.f, kCell - 2.f}, 24.f, cellColor(index), index);
  return c.toImage();
}

Image glowPicture() {
  Canvas c(kCell, kCell);
  RoundRect edge{{10, 10, kCell - 10.f, kCell - 10.f}, 22.f};
  fill(c, outline(edge, 14.f), withAlpha(hex(0xFFF6C8), 0.55f), 16.f);
  fill(c, outline(edge, 5.f), kWhite);
  fill(c, edge, withAlpha(kWhite, 0.16f), 8.f);
  return c.toImage();
}

Image emptyPicture() {
  Canvas c(kCell, kCell);
  RoundRect slot{{6, 6, kCell - 6.f, kCell - 6.f}, 20.f};
  // A recessed slot: dark top lip, faint light lip along the bottom.
  fill(c, slot, vertical(6, kCell - 6.f, {hex(0x15123F), hex(0x231E5A)}));
  fill(c, minus(slot, moved(slot, {0, 6})), hex(0x06041C, 0.6f));
  fill(c, minus(slot, moved(slot, {0, -3})), withAlpha(kWhite, 0.12f));
  return c.toImage();
}

// A chunky rounded frame around an inner well of cols × rows cells.
Image framePicture(int cols, int rows, bool guides) {
  float margin = kFrameUnit * 0.5f;
  int w = int(cols * kFrameUnit + 2 * margin), h = int(rows * kFrameUnit + 2 * margin);
  Canvas c(w, h);
  Box outer{0, 0, float(w), float(h)};
  Box inner{margin, margin, w - margin, h - margin};
  RoundRect outerShape{grow(outer, -2.f), 40.f};
  RoundRect innerShape{grow(inner, 2.f), 18.f};
  // Only the band around the well is painted opaque; the well stays see-through.
  fill(c, minus(outerShape, innerShape), hex(0x2A1F6E));
  fill(c, minus(RoundRect{grow(outer, -6.f), 36.f}, innerShape),
       vertical(0, float(h), {hex(0xA18BFF), hex(0x6C55E8), hex(0x4A36BE)}));
  fill(c, outline(RoundRect{grow(outer, -9.f), 33.f}, 2.5f), withAlpha(kWhite, 0.35f));
  fill(c, innerShape, vertical(inner.y0, inner.y1, {hex(0x120F38, 0.88f), hex(0x1C1750, 0.82f)}));
  fill(c, outline(innerShape, 4.f), hex(0x1A1250, 0.9f));
  fill(c, minus(innerShape, moved(innerShape, {0, 10})), hex(0x000010, 0.35f), 4.f);
  if (guides) {
    for (int i = 1; i < cols; ++i) {
      float x = margin + i * kFrameUnit;
      fill(c, Capsule{{x, inner.y0 + 8}, {x, inner.y1 - 8}, 1.f}, withAlpha(kWhite, 0.05f));
    }
  }
  return c.toImage();
}

// Blocky letters of the title, one string per row, 'X' marks a cell.
struct Letter {
  const char* rows[7];
};
constexpr Letter kTitle[] = {
    {{"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
    {{".XX.", "X..X", "X..X", "X..X", "X..X", "X..X", ".XX."}},
    {{"XXX.", "X..X", "X..X", "XXX.", "X.X.", "X..X", "X..X"}},
    {{"X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
    {{".XX.", "X..X", "X..X", "XXXX", "X..X", "X..X", "X..X"}},
    {{"X...X", "XX..X", "XX..X", "X.X.X", "X..XX", "X..XX", "X...X"}},
    {{"XXXX", "X...", "X...", "XXX.", "X...", "X...", "XXXX"}},
};
constexpr int kTitleColor[] = {1, 2, 3, 4, 5, 6, 7};

// The title's letters [first, last) centred on a kW × kH picture: white stickers
// with a violet border and a soft shadow under the cells. The logo is every
// letter; the app's icon is the first letter alone on a square.
Image titlePicture(size_t first, size_t last, int kW, int kH) {
  constexpr float kPitch = 26.f, kSize = 25.f;
  int cols = 0;
  for (size_t i = first; i < last; ++i) cols += int(std::string(kTitle[i].rows[0]).size()) + 1;
  float x0 = (kW - (cols - 1) * kPitch) * 0.5f, y0 = (kH - 7 * kPitch) * 0.5f;
  struct Placed {
    Box box;
    int color;
  };
  std::vector<Placed> cells;
  float x = x0;
  for (size_t i = first; i < last; ++i) {
    int width = int(std::string(kTitle[i].rows[0]).size());
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < width; ++col) {
        if (kTitle[i].rows[row][col] != 'X') continue;
        float bx = x + col * kPitch, by = y0 + row * kPitch;
        cells.push_back({{bx, by, bx + kSize, by + kSize}, kTitleColor[i]});
      }
    }
    x += (width + 1) * kPitch;
  }
  Canvas c(kW, kH);
  {  // each mask lives only while it is needed: the logo is the largest picture drawn
    Canvas border(kW, kH, Canvas::Mask);
    for (const Placed& p : cells) fill(border, RoundRect{grow(p.box, 16.f), 18.f}, kWhite);
    {
      Canvas shadow = border;
      shadow.blur(6);
      stamp(c, shadow, hex(0x0A0630, 0.5f), {0, 10});
    }
    stamp(c, border, vertical(y0 - 16, y0 + 7 * kPitch + 16, {hex(0x6A4EE8), hex(0x2E1E86)}));
  }
  {
    Canvas sticker(kW, kH, Canvas::Mask);
    for (const Placed& p : cells) fill(sticker, RoundRect{grow(p.box, 9.f), 12.f}, kWhite);
    stamp(c, sticker, vertical(y0, y0 + 7 * kPitch, {kWhite, hex(0xDCE3F5)}));
  }
  for (const Placed& p : cells) drawCell(c, p.box, 5.f, cellColor(p.color), 0);
  drawSparkle(c, {x0 - 22.f, y0 - 4.f}, 22.f, kWhite);
  drawSparkle(c, {x0 + (cols - 1) * kPitch + 10.f, y0 + 7 * kPitch + 6.f}, 16.f, kWhite);
  return c.toImage();
}

Image logoPicture() {
  return titlePicture(0, std::size(kTitle), 1024, 320);
}

// Square, with room for the border, the shadow and the sparkles at every size.
Image logoIconPicture() {
  return titlePicture(0, 1, 256, 256);
}

}  // namespace

void addBoardPictures(PictureList& list) {
  for (int i = 1; i <= kCellColors; ++i) {
    list.emplace_back("cell_" + std::to_string(i), [i] { return cellPicture(i); });
  }
  list.emplace_back("cell_glow", glowPicture);
  list.emplace_back("cell_empty", emptyPicture);
  list.emplace_back("board_frame", [] { return framePicture(10, 10, false); });
  list.emplace_back("well_frame", [] { return framePicture(10, 14, true); });
  list.emplace_back("logo", logoPicture);
  list.emplace_back("logo_icon", logoIconPicture);
}

}  // namespace art::pictures
