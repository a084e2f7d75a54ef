// Breaker pieces: bricks with their damage states, the steel obstacle, paddle,
// ball, bullet, falling power-up pills and the aiming arrow.
#include <string>

#include "art/picture_kit.h"

namespace art::pictures {

using namespace raster;

namespace {

// Bricks, the obstacle and the pills share this size. Coordinates written as literals below, such
// as the cracks, rivets and braces, assume it and have to be moved by hand if it changes.
constexpr int kBrickW = 192, kBrickH = 96;
constexpr Box kBrickBox{3, 3, kBrickW - 3.f, kBrickH - 3.f};
constexpr float kBrickRadius = 20.f;
// Bricks tinted at run time start from a light, slightly cool neutral.
const Color kNeutral = hex(0xE6E9F0);

// Sturdy adds a raised plate and four rivets to the Plain body; Armoured adds two more rivets and
// a diamond on top of that.
enum class Build { Plain, Sturdy, Armoured };

// Each crack is a polyline across the brick; damage level n shows the first n.
struct Crack {
  // In the table below, a branch starts at the second point of its main line, so the two join
  // without a gap.
  std::vector<Vec> main, branch;
};
// The table is built on the first call and then kept, so the returned reference stays valid.
const std::vector<Crack>& cracks() {
  static const std::vector<Crack> table = {
      {{{72, 6}, {80, 28}, {68, 47}, {77, 64}}, {{80, 28}, {96, 37}}},
      {{{187, 62}, {162, 52}, {149, 65}, {128, 58}}, {{162, 52}, {157, 34}}},
      {{{112, 91}, {105, 72}, {118, 55}, {109, 38}}, {{105, 72}, {88, 79}}},
      {{{5, 30}, {30, 39}, {41, 28}, {58, 36}, {51, 54}}, {{30, 39}, {25, 60}}},
  };
  return table;
}

// Draws one polyline as capsules that get thinner along the way. Each segment loses 18% of the
// starting width: 4.5 gives 4.5, 3.69, 2.88 and 2.07, halved for the radius. The floor of 1 keeps
// long lines visible, and fewer than two points draw nothing.
void crackLine(Canvas& mask, const std::vector<Vec>& pts, float width) {
  for (size_t i = 1; i < pts.size(); ++i) {
    float w = width * (1.f - 0.18f * float(i - 1));
    fill(mask, Capsule{pts[i - 1], pts[i], std::max(w, 1.f) * 0.5f}, kWhite);
  }
}

// Collects the cracks in a mask, trims it to the face, then stamps it twice. A level above the
// four table entries adds no more cracks but still darkens the brick, since the final tint grows
// by 0.045 per level.
void drawCracks(Canvas& c, int level, Color base) {
  if (level <= 0) return;
  Canvas mask(c, Canvas::Mask);
  for (int i = 0; i < level && i < int(cracks().size()); ++i) {
    crackLine(mask, cracks()[size_t(i)].main, 4.5f);
    crackLine(mask, cracks()[size_t(i)].branch, 3.f);
  }
  // Keep the cracks on the brick's face.
  Canvas clipped(c, Canvas::Mask);
  // The face spans 7 to 185 across and 7 to 89 down. The main cracks start just outside it, for
  // example at x = 187 or y = 6, so trimming makes them run right off the edge.
  RoundRect face{grow(kBrickBox, -4.f), kBrickRadius - 4.f};
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      // Distance is measured in design units, so it is multiplied by the scale to get the
      // one-pixel soft edge in real pixels.
      float a = mask.alpha(x, y) * coverage(face.distance(c.designAt(x, y)) * c.scale(), 1.f);
      if (a > 0.f) clipped.blend(x, y, kWhite, a);
    }
  }
  // The light copy, two units lower, must come first: the dark crack then covers most of it and
  // leaves a lit lower lip that looks carved.
  stamp(c, clipped, withAlpha(lighter(base, 0.7f), 0.6f), {0, 2});
  stamp(c, clipped, withAlpha(darker(base, 0.65f), 0.85f));
  // Heavier damage dulls the whole brick a little.
  fill(c, RoundRect{kBrickBox, kBrickRadius}, withAlpha(hex(0x20182E), 0.045f * float(level)));
}

void drawRivets(Canvas& c, Color tone, bool six) {
  std::vector<Vec> at = {{17, 17}, {175, 17}, {17, 76}, {175, 76}};
  // The extra pair sits at x = 96, the middle of the top and bottom edges.
  if (six) at.insert(at.end(), {{96, 14}, {96, 79}});
  for (Vec p : at) drawRivet(c, p, 6.f, tone);
}

// Paints from back to front: body, plate, rivets, diamond, highlight. Cracks come last so that
// they run across the plate and rivets too.
Image brickPicture(Color base, Build build, int damage) {
  Canvas c(kBrickW, kBrickH);
  CandyStyle outer;
  outer.bevel = 8.f;
  drawCandyBox(c, kBrickBox, kBrickRadius, base, outer);
  if (build != Build::Plain) {
    // A raised inner plate and rivets make the sturdier bricks read as heavier.
    CandyStyle plate;
    plate.rim = 2.f;
    plate.bevel = 4.f;
    plate.gloss = 0.3f;
    // The lower margin is larger because the body's face is lifted by half its bevel. That face
    // covers y = 3 to 85, so a plate from 16 to 74 leaves 13 units above and 11 below.
    Box inner{28, 16, kBrickW - 28.f, kBrickH - 22.f};
    fill(c, RoundRect{grow(inner, 3.f), 14.f}, withAlpha(darker(base, 0.5f), 0.35f));
    drawCandyBox(c, inner, 11.f, lighter(base, 0.06f), plate);
    drawRivets(c, mix(base, hex(0xF4F6FA), 0.55f), build == Build::Armoured);
  }
  if (build == Build::Armoured) {
    Vec centre{96, 42};
    // Same carved effect as the cracks: light copy below, dark one over it.
    drawGlyph(c, Glyph::Diamond, centre, 34.f, withAlpha(lighter(base, 0.7f), 0.6f), {0, 2});
    drawGlyph(c, Glyph::Diamond, centre, 34.f, withAlpha(darker(base, 0.45f), 0.5f));
  }
  fill(c, Ellipse{{38, 18}, 13.f, 5.f}, withAlpha(kWhite, 0.65f), 2.f);
  drawCracks(c, damage, base);
  return c.toImage();
}

Image obstaclePicture() {
  Canvas c(kBrickW, kBrickH);
  Color steel = hex(0x8C97AA);
  RoundRect body{kBrickBox, 14.f};
  fill(c, body, hex(0x262B38));
  RoundRect face{grow(kBrickBox, -3.f), 11.f};
  fill(c, face, linear({0, 0}, {60, kBrickH}, {hex(0xC9D2E0), steel, hex(0x5D6779)}));
  // Brushed-metal streaks.
  for (int i = -4; i < 12; ++i) {
    float x = float(i) * 22.f;
    fill(c, inter(face, Capsule{{x, kBrickH}, {x + 60.f, 0}, 2.f}), withAlpha(kWhite, 0.08f));
  }
  RoundRect plate{{22, 14, kBrickW - 22.f, kBrickH - 14.f}, 8.f};
  fill(c, outline(moved(plate, {0, 1.5f}), 3.f), withAlpha(kWhite, 0.35f));
  fill(c, outline(plate, 3.f), withAlpha(hex(0x2A303C), 0.55f));
  // Both bars go into one mask before stamping. Painted separately with a translucent colour, they
  // would show a darker patch where they cross.
  Canvas brace(kBrickW, kBrickH, Canvas::Mask);
  fill(brace, Capsule{{34, 24}, {158, 72}, 5.f}, kWhite);
  fill(brace, Capsule{{34, 72}, {158, 24}, 5.f}, kWhite);
  stamp(c, brace, withAlpha(kWhite, 0.3f), {0, 2});
  stamp(c, brace, withAlpha(hex(0x3A4252), 0.55f));
  for (Vec p : {Vec{12, 12}, Vec{180, 12}, Vec{12, 84}, Vec{180, 84}}) {
    drawRivet(c, p, 5.5f, hex(0xD5DCE8));
    // A short diagonal slot turns the rivet into a screw head.
    fill(c, Capsule{{p.x - 3, p.y + 3}, {p.x + 3, p.y - 3}, 0.9f}, withAlpha(hex(0x3A4252), 0.7f));
  }
  return c.toImage();
}

Image paddlePicture() {
  constexpr int kW = 256, kH = 64;
  Canvas c(kW, kH);
  Color body = hex(0x2FB7F0);
  // The shape callback drawCandy expects: inset shrinks the radius, dy moves the body down. With
  // no inset it covers y = 3 to 57, the same limits passed for the gradients.
  auto shapeAt = [](float inset, float dy) {
    return Capsule{{30, 30 + dy}, {kW - 30.f, 30 + dy}, 27.f - inset};
  };
  CandyStyle style;
  style.bevel = 6.f;
  drawCandy(c, shapeAt, body, 3, 57, style);
  // Silver end caps with a dark seam.
  Color metal = hex(0xDDE3EE);
  for (float side : {-1.f, 1.f}) {
    float seam = kW * 0.5f + side * 82.f;
    // The order of the two points picks the side that is kept: downwards keeps the left, upwards
    // the right. The seams lie at x = 46 and x = 210, and each cap is the part beyond its seam.
    HalfPlane beyond = side < 0 ? HalfPlane{{seam, 0}, {seam, 1}} : HalfPlane{{seam, 1}, {seam, 0}};
    auto cap = inter(shapeAt(3.f, 0.f), beyond);
    fill(c, cap, vertical(3, 57, {kWhite, metal, darker(metal, 0.35f)}));
    fill(c, inter(shapeAt(3.f, 0.f), Capsule{{seam, 0}, {seam, float(kH)}, 2.f}),
         withAlpha(hex(0x1B3A5A), 0.6f));
  }
  fill(c, Capsule{{66, 15}, {kW - 66.f, 15}, 4.f}, withAlpha(kWhite, 0.55f), 2.f);
  return c.toImage();
}

Image ballPicture() {
  constexpr int kSize = 96;
  Canvas c(kSize, kSize);
  Vec centre{48, 48};
  fill(c, Circle{centre, 44}, hex(0x2A3566));
  // The gradient centre lies up and left of the ball's centre, which places the light there. The
  // radius is 3 less than the dark disc, leaving a thin rim.
  fill(c, Circle{centre, 41}, radial({38, 34}, 56, {kWhite, hex(0xE3EAFB), hex(0x8795C4)}));
  fill(c, Ellipse{{36, 28}, 13.f, 8.f}, withAlpha(kWhite, 0.9f), 3.f);
  fill(c, Circle{{62, 64}, 14}, withAlpha(kWhite, 0.12f), 10.f);
  return c.toImage();
}

Image bulletPicture() {
  constexpr int kW = 32, kH = 80;
  Canvas c(kW, kH);
  Capsule bolt{{16, 16}, {16, 64}, 8.f};
  // The soft halo is painted before the bolt so that it shows only around it.
  fill(c, Capsule{{16, 14}, {16, 66}, 12.f}, hex(0xFFC83A, 0.45f), 8.f);
  fill(c, bolt, vertical(8, 72, {kWhite, hex(0xFFE27A), hex(0xFF8A2A)}));
  fill(c, Capsule{{14, 14}, {14, 40}, 3.f}, withAlpha(kWhite, 0.8f), 2.f);
  return c.toImage();
}

// The falling power-ups, by name: pill colour and glyph.
struct PillKind {
  // Becomes the picture name after the prefix "pill_".
  const char* name;
  uint32_t color;
  Glyph glyph;
};
constexpr PillKind kPills[] = {
    {"large_paddle", 0x43C463, Glyph::Widen},       {"small_paddle", 0xE5484D, Glyph::Narrow},
    {"slow_ball", 0x2CC8D8, Glyph::Hourglass},      {"fast_ball", 0xFF7A2E, Glyph::FastForward},
    {"extra_life", 0xFF5FA8, Glyph::Heart},         {"more_balls", 0x3A7BEA, Glyph::Balls},
    {"lightning_ball", 0x9A5BF0, Glyph::Lightning}, {"gun", 0x7D879B, Glyph::Bullets},
};

Image pillPicture(const PillKind& kind) {
  Canvas c(kBrickW, kBrickH);
  // Covers y = 4 to 92, matching the limits given to drawCandy.
  auto shapeAt = [](float inset, float dy) {
    return Capsule{{48, 48 + dy}, {kBrickW - 48.f, 48 + dy}, 44.f - inset};
  };
  CandyStyle style;
  style.bevel = 7.f;
  Color base = hex(kind.color);
  drawCandy(c, shapeAt, base, 4, 92, style);
  // Three units above the canvas middle, because the face is raised by 3.5, half the bevel.
  Vec centre{96, 45};
  drawGlyph(c, kind.glyph, centre, 60.f, withAlpha(darker(base, 0.55f), 0.6f), {0, 3});
  drawGlyph(c, kind.glyph, centre, 60.f, kWhite);
  return c.toImage();
}

Image arrowPicture() {
  constexpr int kW = 96, kH = 320;
  Canvas c(kW, kH);
  Canvas shape(kW, kH, Canvas::Mask);
  for (int i = 0; i < 4; ++i) {
    // Dashes run from the tail up towards the head, growing wider and more solid: the first has
    // radius 6 and alpha 0.55, the fourth radius 10.5 and alpha 1.
    float y = 292.f - float(i) * 50.f;
    fill(shape, Capsule{{48, y}, {48, y - 24.f}, 6.f + float(i) * 1.5f},
         withAlpha(kWhite, 0.55f + 0.15f * i));
  }
  fill(shape, Polygon{{{48, 10}, {88, 92}, {48, 76}, {8, 92}}, 6.f}, kWhite);
  // Blurs a copy, because the sharp shape is still needed on top of the glow.
  Canvas glow = shape;
  glow.blur(5);
  stamp(c, glow, hex(0x9FE8FF, 0.8f));
  // Pixels are copied one to one, which works because both canvases are created with the same
  // size.
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      if (float a = shape.alpha(x, y); a > 0.f) c.blend(x, y, kWhite, a);
    }
  }
  return c.toImage();
}

}  // namespace

// Registers names with drawing functions; nothing is painted until an entry is called. Brick
// numbers are fixed blocks: 0 to 8 plain, 9 to 17 sturdy, 18 to 20 three-hit, 21 to 25 five-hit.
// The literal offsets rely on kCellColors being 9.
void addBreakerPictures(PictureList& list) {
  auto add = [&](int index, std::function<Image()> draw) {
    list.emplace_back("brick_" + std::to_string(index), std::move(draw));
  };
  for (int i = 0; i < kCellColors; ++i) {
    // The index is captured by value because the loop variable is gone when the picture is drawn.
    // Colours count from 1, hence the added one.
    add(i, [i] { return brickPicture(cellColor(i + 1), Build::Plain, 0); });
  }
  for (int i = 0; i < kCellColors; ++i) {
    add(9 + i, [i] { return brickPicture(cellColor(i + 1), Build::Sturdy, 0); });
  }
  // Three-hit brick: intact, one hit point left (two cracks), two left (one crack).
  for (int left : {3, 1, 2}) {
    // Three left gives brick_18 with no damage, one left gives brick_19 with two cracks, two left
    // gives brick_20 with one.
    add(18 + (left == 3 ? 0 : left),
        [left] { return brickPicture(kNeutral, Build::Sturdy, 3 - left); });
  }
  // Five-hit brick: intact, then one to four hit points left.
  add(21, [] { return brickPicture(kNeutral, Build::Armoured, 0); });
  for (int left = 1; left <= 4; ++left) {
    // One hit left gives brick_22 with four cracks, four left gives brick_25 with one.
    add(21 + left, [left] { return brickPicture(kNeutral, Build::Armoured, 5 - left); });
  }
  list.emplace_back("obstacle", obstaclePicture);
  list.emplace_back("paddle", paddlePicture);
  list.emplace_back("ball", ballPicture);
  list.emplace_back("bullet", bulletPicture);
  for (const PillKind& kind : kPills) {
    // Capturing by reference works because kind refers to an entry of the static table, which
    // outlives the list.
    list.emplace_back(std::string("pill_") + kind.name, [&kind] { return pillPicture(kind); });
  }
  list.emplace_back("arrow", arrowPicture);
}

}  // namespace art::pictures
