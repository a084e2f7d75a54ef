#pragma once
// Shared look of the start-up pictures: the colour tables, the glyph set used by
// icons, pills and cell marks, and the glossy "candy" body every solid piece
// of the game is made of.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/raster.h"

namespace art::pictures {

using raster::Canvas;
using raster::Color;
using raster::Vec;

// One entry per picture name, in the order pictureNames() lists them.
using PictureList = std::vector<std::pair<std::string, std::function<Image()>>>;
void addBoardPictures(PictureList& list);
void addBreakerPictures(PictureList& list);
void addUiPictures(PictureList& list);

// The nine cell colours (cell_1..cell_9, and the bricks' colours by index - 1).
inline constexpr int kCellColors = 9;
Color cellColor(int index);  // index 1..9

enum class Glyph {
  Play,
  Left,
  Right,
  Up,
  Down,
  Rotate,
  Options,
  Close,
  Home,
  Retry,
  SoundOn,
  SoundOff,
  Share,
  Star,
  Check,
  Video,
  Heart,
  Circle,
  Square,
  Triangle,
  Diamond,
  Plus,
  Ring,
  Dots,
  Lightning,
  Hourglass,
  FastForward,
  Widen,
  Narrow,
  Balls,
  Bullets
};
// The inner mark of cell colour index 1..9.
Glyph cellMark(int index);

// Draws a glyph, designed in a [-1, 1] square, centred at c and size pixels wide.
void drawGlyph(Canvas& canvas, Glyph glyph, Vec c, float size, Color color, Vec offset = {0, 0});

// Composites the alpha of mask, painted with paint, shifted by offset.
void stamp(Canvas& dst, const Canvas& mask, const raster::Paint& paint, Vec offset = {0, 0});
inline void stamp(Canvas& dst, const Canvas& mask, Color color, Vec offset = {0, 0}) {
  stamp(dst, mask, raster::solid(color), offset);
}

// A raised glossy body: dark rim, darker side below, gradient face, top gloss.
// shapeAt(inset, dy) gives the body shape shrunk by inset pixels, moved down dy.
struct CandyStyle {
  float rim = 3.f;      // width of the dark outline
  float bevel = 6.f;    // how much of the darker side shows below the face
  float gloss = 0.42f;  // strength of the top highlight
  float shadow = 0.f;   // drop-shadow strength (0: none)
};
template <class ShapeAt>
void drawCandy(Canvas& canvas, ShapeAt shapeAt, Color base, float top, float bottom,
               CandyStyle style = {}) {
  using namespace raster;
  if (style.shadow > 0.f) {
    fill(canvas, shapeAt(0.f, style.bevel * 0.8f), withAlpha(kBlack, style.shadow), 10.f);
  }
  fill(canvas, shapeAt(0.f, 0.f), darker(base, 0.5f));
  fill(canvas, shapeAt(style.rim, 0.f),
       vertical(top, bottom, {darker(base, 0.22f), darker(base, 0.38f)}));
  auto face = shapeAt(style.rim + 1.f, -style.bevel * 0.5f);
  fill(canvas, face,
       vertical(top, bottom - style.bevel, {lighter(base, 0.28f), base, darker(base, 0.08f)}));
  float mid = top + (bottom - top) * 0.5f;
  fill(canvas, inter(face, HalfPlane{{1e4f, mid}, {-1e4f, mid}}),
       vertical(top, mid,
                {withAlpha(kWhite, style.gloss), withAlpha(kWhite, style.gloss * 0.3f),
                 withAlpha(kWhite, 0.f)}));
}

// Rounded-rectangle candy body filling box with corner radius r.
void drawCandyBox(Canvas& canvas, raster::Box box, float r, Color base, CandyStyle style = {});
// Round candy body.
void drawCandyDisc(Canvas& canvas, Vec c, float r, Color base, CandyStyle style = {});
// A small metal rivet with a highlight.
void drawRivet(Canvas& canvas, Vec c, float r, Color tone);
// A four-point twinkle.
void drawSparkle(Canvas& canvas, Vec c, float size, Color color);

}  // namespace art::pictures
