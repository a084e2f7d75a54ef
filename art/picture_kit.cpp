/*
 * Turns glyph names, colour indices and simple body shapes into pixels for the picture files. A
 * glyph is first drawn in white into a mask, through a frame that scales its [-1, 1] design to the
 * wanted size, and the mask is then stamped onto the target in the chosen colour. The choice of
 * glyph passes through three switches, each handing what it does not know to the next. The box and
 * disc bodies only supply a shape callback and leave the layering to drawCandy. Nothing here keeps
 * state between calls, so what ends up on top depends just on the order in which callers draw.
 */
#include "art/picture_kit.h"

namespace art::pictures {

using namespace raster;

namespace {

// Bright candy hues picked to stay apart in lightness as well as hue, so that
// red-green colour-blind players can still tell them apart.
constexpr uint32_t kCellHex[kCellColors] = {
    0xD93B3B,  // red
    0xF58A22,  // orange
    0xFFDD3B,  // yellow
    0x4CCB6E,  // green
    0x2CC8D8,  // cyan
    0x2A56D6,  // blue
    0xBE86F5,  // violet
    0xFF70B8,  // pink
    0xE9EEF5,  // white
};

// Runs parallel to kCellHex: the same position gives a cell's colour and its mark, so both tables
// must be reordered together.
constexpr Glyph kCellMark[kCellColors] = {
    Glyph::Circle, Glyph::Triangle, Glyph::Star,  Glyph::Diamond, Glyph::Ring,
    Glyph::Square, Glyph::Plus,     Glyph::Heart, Glyph::Dots,
};

// Maps glyph design space [-1, 1] onto pixels.
struct Frame {
  // Centre of the glyph on the canvas.
  Vec c;
  // Length of one glyph unit, which is half the glyph's size.
  float k;
  // With centre (96, 45) and k = 30, the point (0.5, -1) lands on (111, 15). Negative y is up.
  Vec at(float x, float y) const { return {c.x + x * k, c.y + y * k}; }
  float len(float v) const { return v * k; }
  // Scales the corner rounding along with the points, so a glyph keeps its look at any size.
  Polygon poly(std::initializer_list<Vec> pts, float round) const {
    Polygon p;
    p.round = len(round);
    for (Vec v : pts) p.pts.push_back(at(v.x, v.y));
    return p;
  }
  Capsule bar(float x0, float y0, float x1, float y1, float r) const {
    return {at(x0, y0), at(x1, y1), len(r)};
  }
};

// Turns clockwise on screen, as y points down: an offset of (1, 0) becomes (0, 1). Swapping
// coordinates needs no trigonometry, so the turned arrows match exactly in shape.
Polygon rotated(const Polygon& p, Vec c, int quarterTurns) {
  Polygon out = p;
  for (Vec& v : out.pts) {
    for (int i = 0; i < quarterTurns; ++i) v = {c.x - (v.y - c.y), c.y + (v.x - c.x)};
  }
  return out;
}

// Designed pointing right; 1, 2 and 3 quarter turns make it point down, left and up.
void arrowGlyph(Canvas& m, const Frame& f, int quarterTurns) {
  Polygon right = f.poly({{-0.7f, -0.2f},
                          {0.02f, -0.2f},
                          {0.02f, -0.6f},
                          {0.74f, 0.f},
                          {0.02f, 0.6f},
                          {0.02f, 0.2f},
                          {-0.7f, 0.2f}},
                         0.08f);
  fill(m, rotated(right, f.c, quarterTurns), kWhite);
}

// A circular arrow; clockwise when dir is 1, counter-clockwise when -1.
void circularArrow(Canvas& m, const Frame& f, float from, float to, int dir) {
  // Radius of the middle of the band.
  float r = f.len(0.55f);
  auto ring = outline(Circle{f.c, r}, f.len(0.22f));
  // Keep the band between the angles 'from' and 'to', clockwise.
  Polygon keep;
  // Walks the arc in 10-degree steps; the small slack makes sure the last angle is included. The
  // points lie at 2 units, far outside the band, so the straight edges between them do not cut
  // into it.
  for (float a = from; a <= to + 0.1f; a += 10.f) keep.pts.push_back(polar(f.c, f.len(2.f), a));
  // Adding the centre closes the arc into a pie slice.
  keep.pts.push_back(f.c);
  fill(m, inter(ring, keep), kWhite);
  // The head sits on the end the arrow travels towards: for 60 to 330 it is at 330 when dir is 1,
  // for 20 to 290 it is at 20 when dir is -1.
  float headAt = dir > 0 ? to : from;
  Vec base = polar(f.c, r, headAt);
  Vec out = polar({0, 0}, 1.f, headAt);
  // A quarter turn of the outward direction gives the clockwise heading, and dir flips it for the
  // other way round.
  Vec tangent = Vec{-out.y, out.x} * float(dir);
  Vec tip = base + tangent * f.len(0.42f);
  fill(m, Polygon{{base + out * f.len(0.32f), tip, base - out * f.len(0.32f)}, f.len(0.04f)},
       kWhite);
}

// Each tooth takes four points, 34 degrees wide at the root and 20 at the tip. With eight teeth 45
// degrees apart, 11 degrees remain as the gap between them.
void gearGlyph(Canvas& m, const Frame& f) {
  Polygon gear;
  gear.round = f.len(0.04f);
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    float a = 360.f * i / kTeeth;
    gear.pts.push_back(polar(f.c, f.len(0.6f), a - 17.f));
    gear.pts.push_back(polar(f.c, f.len(0.84f), a - 10.f));
    gear.pts.push_back(polar(f.c, f.len(0.84f), a + 10.f));
    gear.pts.push_back(polar(f.c, f.len(0.6f), a + 17.f));
  }
  // The axle hole is subtracted from the shape, so it stays transparent in the mask.
  fill(m, minus(gear, Circle{f.c, f.len(0.26f)}), kWhite);
}

// Stays left of the centre, leaving the right half free for the waves or the cross.
void speakerGlyph(Canvas& m, const Frame& f) {
  fill(m,
       f.poly({{-0.78f, -0.24f},
               {-0.42f, -0.24f},
               {-0.02f, -0.62f},
               {-0.02f, 0.62f},
               {-0.42f, 0.24f},
               {-0.78f, 0.24f}},
              0.06f),
       kWhite);
}

void soundWaves(Canvas& m, const Frame& f) {
  Vec c = f.at(-0.05f, 0.f);
  // The slice opens to the right, between 40 and 140 degrees. Its far edge lies well beyond the
  // outer wave, so it trims the rings only at their ends.
  Polygon wedge{{c, polar(c, f.len(3.f), 40.f), polar(c, f.len(3.f), 140.f)}};
  for (float r : {0.4f, 0.66f}) {
    fill(m, inter(outline(Circle{c, f.len(r)}, f.len(0.13f)), wedge), kWhite);
  }
}

// Links and discs overlap, which leaves no seams because they are all solid white in one mask.
void shareGlyph(Canvas& m, const Frame& f) {
  Vec a = f.at(0.46f, -0.52f), b = f.at(-0.46f, 0.f), c = f.at(0.46f, 0.52f);
  fill(m, Capsule{a, b, f.len(0.09f)}, kWhite);
  fill(m, Capsule{b, c, f.len(0.09f)}, kWhite);
  for (Vec p : {a, b, c}) fill(m, Circle{p, f.len(0.24f)}, kWhite);
}

void homeGlyph(Canvas& m, const Frame& f) {
  Polygon house = f.poly({{0.f, -0.8f},
                          {0.84f, 0.f},
                          {0.6f, 0.f},
                          {0.6f, 0.74f},
                          {-0.6f, 0.74f},
                          {-0.6f, 0.f},
                          {-0.84f, 0.f}},
                         0.06f);
  // The door reaches down to 1, past the floor at 0.74, so the cut is open at the bottom and its
  // lower rounded corners fall outside the house.
  RoundRect door{{f.at(-0.19f, 0.26f).x, f.at(0, 0.26f).y, f.at(0.19f, 0).x, f.at(0, 1.f).y},
                 f.len(0.08f)};
  fill(m, minus(house, door), kWhite);
}

// A paddle bar with arrows: pointing outward (wider) or inward onto a short bar.
void paddleArrows(Canvas& m, const Frame& f, bool outward) {
  // The bar is shorter for the inward version because the arrows and two stop lines need the room:
  // lines at 0.34, arrow tips at 0.58.
  float half = outward ? 0.42f : 0.16f;
  fill(m,
       RoundRect{{f.at(-half, 0).x, f.at(0, -0.2f).y, f.at(half, 0).x, f.at(0, 0.2f).y},
                 f.len(0.12f)},
       kWhite);
  for (float s : {-1.f, 1.f}) {
    if (outward) {
      // Multiplying x by s mirrors the arrowhead for the left side.
      fill(m, f.poly({{s * 0.54f, -0.4f}, {s * 0.96f, 0.f}, {s * 0.54f, 0.4f}}, 0.05f), kWhite);
    } else {
      fill(m, f.poly({{s * 0.96f, -0.36f}, {s * 0.58f, 0.f}, {s * 0.96f, 0.36f}}, 0.05f), kWhite);
      fill(m, f.bar(s * 0.34f, -0.42f, s * 0.34f, 0.42f, 0.06f), kWhite);
    }
  }
}

// End of the chain of switches: a glyph that is unknown here too leaves the mask empty, so drawing
// it has no effect and reports no error.
void shapeGlyph(Canvas& m, Glyph g, const Frame& f) {
  switch (g) {
    case Glyph::Circle:
      fill(m, Circle{f.c, f.len(0.5f)}, kWhite);
      break;
    case Glyph::Square:
      fill(m,
           RoundRect{{f.at(-0.44f, 0).x, f.at(0, -0.44f).y, f.at(0.44f, 0).x, f.at(0, 0.44f).y},
                     f.len(0.12f)},
           kWhite);
      break;
    case Glyph::Triangle:
      fill(m, Polygon{regularPoints(f.at(0, 0.1f), f.len(0.56f), 3), f.len(0.08f)}, kWhite);
      break;
    case Glyph::Diamond:
      fill(m, Polygon{regularPoints(f.c, f.len(0.6f), 4), f.len(0.06f)}, kWhite);
      break;
    case Glyph::Star:
      fill(m, Polygon{starPoints(f.at(0, 0.04f), f.len(0.7f), f.len(0.32f), 5), f.len(0.05f)},
           kWhite);
      break;
    case Glyph::Plus:
      fill(m, f.bar(-0.5f, 0, 0.5f, 0, 0.15f), kWhite);
      fill(m, f.bar(0, -0.5f, 0, 0.5f, 0.15f), kWhite);
      break;
    case Glyph::Ring:
      fill(m, outline(Circle{f.c, f.len(0.42f)}, f.len(0.2f)), kWhite);
      break;
    case Glyph::Dots:
      for (float x : {-0.34f, 0.34f}) {
        for (float y : {-0.34f, 0.34f}) fill(m, Circle{f.at(x, y), f.len(0.17f)}, kWhite);
      }
      break;
    case Glyph::Heart:
      fill(m, Polygon{heartPoints(f.at(0, 0.02f), f.len(1.6f)), f.len(0.02f)}, kWhite);
      break;
    default:
      break;
  }
}

// Shapes used for the power-ups; the rest, such as the heart of the extra life pill, go on to
// shapeGlyph.
void powerGlyph(Canvas& m, Glyph g, const Frame& f) {
  switch (g) {
    case Glyph::Lightning:
      fill(m,
           f.poly({{0.2f, -0.88f},
                   {-0.52f, 0.12f},
                   {-0.06f, 0.12f},
                   {-0.2f, 0.88f},
                   {0.52f, -0.16f},
                   {0.06f, -0.16f}},
                  0.04f),
           kWhite);
      break;
    case Glyph::Hourglass:
      fill(m, f.bar(-0.52f, -0.76f, 0.52f, -0.76f, 0.1f), kWhite);
      fill(m, f.bar(-0.52f, 0.76f, 0.52f, 0.76f, 0.1f), kWhite);
      // A single outline pinched to 0.16 wide at the middle. Its ends overlap the two bars, which
      // joins the parts.
      fill(m,
           f.poly({{-0.42f, -0.7f},
                   {0.42f, -0.7f},
                   {0.08f, 0.f},
                   {0.42f, 0.7f},
                   {-0.42f, 0.7f},
                   {-0.08f, 0.f}},
                  0.04f),
           kWhite);
      break;
    case Glyph::FastForward:
      fill(m, f.poly({{-0.82f, -0.56f}, {0.f, 0.f}, {-0.82f, 0.56f}}, 0.06f), kWhite);
      // Starts at x = 0, where the tip of the first triangle ends, so the two touch.
      fill(m, f.poly({{0.f, -0.56f}, {0.82f, 0.f}, {0.f, 0.56f}}, 0.06f), kWhite);
      break;
    case Glyph::Widen:
      paddleArrows(m, f, true);
      break;
    case Glyph::Narrow:
      paddleArrows(m, f, false);
      break;
    case Glyph::Balls:
      // Centres are at least 0.83 apart while two radii make 0.64, so a gap stays visible between
      // the balls.
      for (Vec p : {Vec{0.f, -0.4f}, Vec{-0.42f, 0.32f}, Vec{0.42f, 0.32f}}) {
        fill(m, Circle{f.at(p.x, p.y), f.len(0.32f)}, kWhite);
      }
      break;
    case Glyph::Bullets:
      for (float x : {-0.38f, 0.38f}) {
        fill(m,
             f.poly({{x - 0.2f, 0.52f},
                     {x - 0.2f, -0.2f},
                     {x, -0.74f},
                     {x + 0.2f, -0.2f},
                     {x + 0.2f, 0.52f}},
                    0.05f),
             kWhite);
        fill(m, f.bar(x - 0.2f, 0.7f, x + 0.2f, 0.7f, 0.08f), kWhite);
      }
      break;
    default:
      shapeGlyph(m, g, f);
      break;
  }
}

// First switch of the chain, entered from drawGlyph. A new glyph needs a case in one of the three,
// and the earliest match wins.
void glyphMask(Canvas& m, Glyph g, const Frame& f) {
  switch (g) {
    case Glyph::Play:
      // Reaches further right than left, because a triangle's weight lies near its base; its
      // centroid ends up close to the frame's centre.
      fill(m, f.poly({{-0.5f, -0.72f}, {0.78f, 0.f}, {-0.5f, 0.72f}}, 0.1f), kWhite);
      break;
    case Glyph::Right:
      arrowGlyph(m, f, 0);
      break;
    case Glyph::Down:
      arrowGlyph(m, f, 1);
      break;
    case Glyph::Left:
      arrowGlyph(m, f, 2);
      break;
    case Glyph::Up:
      arrowGlyph(m, f, 3);
      break;
    case Glyph::Rotate:
      circularArrow(m, f, 60.f, 330.f, 1);
      break;
    case Glyph::Retry:
      circularArrow(m, f, 20.f, 290.f, -1);
      break;
    case Glyph::Options:
      gearGlyph(m, f);
      break;
    case Glyph::Close:
      fill(m, f.bar(-0.52f, -0.52f, 0.52f, 0.52f, 0.16f), kWhite);
      fill(m, f.bar(-0.52f, 0.52f, 0.52f, -0.52f, 0.16f), kWhite);
      break;
    case Glyph::Home:
      homeGlyph(m, f);
      break;
    case Glyph::SoundOn:
      speakerGlyph(m, f);
      soundWaves(m, f);
      break;
    case Glyph::SoundOff:
      speakerGlyph(m, f);
      fill(m, f.bar(0.3f, -0.3f, 0.8f, 0.3f, 0.1f), kWhite);
      fill(m, f.bar(0.3f, 0.3f, 0.8f, -0.3f, 0.1f), kWhite);
      break;
    case Glyph::Share:
      shareGlyph(m, f);
      break;
    case Glyph::Star:
      fill(m, Polygon{starPoints(f.at(0, 0.06f), f.len(0.88f), f.len(0.4f), 5), f.len(0.06f)},
           kWhite);
      break;
    case Glyph::Check:
      // Both strokes share the point (-0.18, 0.46), where their round ends form the corner.
      fill(m, f.bar(-0.62f, 0.02f, -0.18f, 0.46f, 0.15f), kWhite);
      fill(m, f.bar(-0.18f, 0.46f, 0.66f, -0.5f, 0.15f), kWhite);
      break;
    case Glyph::Video:
      fill(m,
           RoundRect{{f.at(-0.84f, 0).x, f.at(0, -0.46f).y, f.at(0.3f, 0).x, f.at(0, 0.46f).y},
                     f.len(0.14f)},
           kWhite);
      fill(m, f.poly({{0.36f, -0.08f}, {0.86f, -0.44f}, {0.86f, 0.44f}, {0.36f, 0.08f}}, 0.05f),
           kWhite);
      break;
    default:
      powerGlyph(m, g, f);
      break;
  }
}

}  // namespace

Color cellColor(int index) {
  // The tables start at 0 while cell indices start at 1. Out-of-range values are clamped instead
  // of reading past the table: 0 gives the first colour, 12 the ninth.
  return hex(kCellHex[std::clamp(index, 1, kCellColors) - 1]);
}

Glyph cellMark(int index) {
  return kCellMark[std::clamp(index, 1, kCellColors) - 1];
}

// Mask pixels map one to one onto dst pixels, so both need the same scale. Only the alpha of the
// mask counts; the colour comes from the paint, sampled at the shifted position so that gradients
// stay fixed to dst.
void stamp(Canvas& dst, const Canvas& mask, const Paint& paint, Vec offset) {
  // Offsets are in design units, moved by whole pixels of dst.
  int dx = int(std::lround(offset.x * dst.scale())), dy = int(std::lround(offset.y * dst.scale()));
  // A paint that does not change along x is evaluated once per row instead of once per pixel.
  const bool rows = paint.sameAlongRows();
  for (int y = 0; y < mask.height(); ++y) {
    const Color row = rows ? paint.colorAt(dst.designAt(dx, y + dy)) : Color{};
    for (int x = 0; x < mask.width(); ++x) {
      float a = mask.alpha(x, y);
      // Below about half a step of an 8-bit channel a blend would hardly show, so nearly empty
      // pixels are skipped.
      if (a > 0.002f)
        dst.blend(x + dx, y + dy, rows ? row : paint.colorAt(dst.designAt(x + dx, y + dy)), a);
    }
  }
}

// The whole glyph is gathered in a mask before colour is applied, so a translucent colour stays
// even where its parts overlap. The frame takes half the size because the design runs from -1 to
// 1.
void drawGlyph(Canvas& canvas, Glyph glyph, Vec c, float size, Color color, Vec offset) {
  Canvas mask(canvas, Canvas::Mask);
  glyphMask(mask, glyph, Frame{c, size * 0.5f});
  stamp(canvas, mask, color, offset);
}

// The corner radius shrinks with the inset to keep the layers' corners concentric: a radius of 20
// becomes 17 for the side and 16 for the face at the default rim. The floor of 2 stops a small
// radius from going to zero or below.
void drawCandyBox(Canvas& canvas, Box box, float r, Color base, CandyStyle style) {
  auto shapeAt = [&](float inset, float dy) {
    return RoundRect{{box.x0 + inset, box.y0 + inset + dy, box.x1 - inset, box.y1 - inset + dy},
                     std::max(r - inset, 2.f)};
  };
  drawCandy(canvas, shapeAt, base, box.y0, box.y1, style);
}

// The gradients span the disc's full height, c.y - r to c.y + r.
void drawCandyDisc(Canvas& canvas, Vec c, float r, Color base, CandyStyle style) {
  auto shapeAt = [&](float inset, float dy) { return Circle{{c.x, c.y + dy}, r - inset}; };
  drawCandy(canvas, shapeAt, base, c.y - r, c.y + r, style);
}

// A dark disc a quarter radius lower goes first and shows as a shadow under the head. The gradient
// centre is moved up and left to suggest light from there.
void drawRivet(Canvas& canvas, Vec c, float r, Color tone) {
  fill(canvas, Circle{{c.x, c.y + r * 0.25f}, r}, withAlpha(darker(tone, 0.6f), 0.6f));
  fill(canvas, Circle{c, r},
       radial({c.x - r * 0.35f, c.y - r * 0.35f}, r * 1.4f,
              {lighter(tone, 0.8f), tone, darker(tone, 0.35f)}));
}

void drawSparkle(Canvas& canvas, Vec c, float size, Color color) {
  // The inner radius is just 22% of the outer one, which makes the four points thin.
  Polygon star{starPoints(c, size, size * 0.22f, 4), 0.f};
  fill(canvas, star, color);
}

}  // namespace art::pictures
