// Interface pictures: buttons, icons, panels, the message ribbon, cups, effects
// and the plain fills.
#include <string>

#include "art/picture_kit.h"

namespace art::pictures {

using namespace raster;

namespace {

struct ButtonColor {
  // Middle part of the picture name, as in "button_green_idle".
  const char* name;
  uint32_t color;
};
// Seven colours in two shapes and two states give 28 pictures.
constexpr ButtonColor kButtonColors[] = {
    {"green", 0x3FC35F},  {"blue", 0x3A8EF0}, {"orange", 0xFF9A2E}, {"red", 0xEE4B4B},
    {"purple", 0x9A5BF0}, {"grey", 0x9AA3B5}, {"yellow", 0xFFCB3D},
};

// A pressed button sits lower, darker and flat on the ground (no shadow).
CandyStyle buttonStyle(bool pushed, float bevel) {
  CandyStyle s;
  s.rim = 4.f;
  // The side under the face shrinks to about a third when pushed: a bevel of 12 becomes 4.2.
  s.bevel = pushed ? bevel * 0.35f : bevel;
  s.gloss = pushed ? 0.3f : 0.45f;
  s.shadow = pushed ? 0.f : 0.35f;
  return s;
}

// Both states use the same canvas size, and the pushed body is moved down 8 units inside it.
// Swapping the images therefore makes the button sink without moving its frame: the body spans y =
// 6 to 146 idle and 14 to 154 pushed.
Image buttonPicture(Color base, bool pushed) {
  constexpr int kW = 384, kH = 160;
  Canvas c(kW, kH);
  float shift = pushed ? 8.f : 0.f;
  Box box{8, 6 + shift, kW - 8.f, kH - 14.f + shift};
  drawCandyBox(c, box, 46.f, pushed ? darker(base, 0.12f) : base, buttonStyle(pushed, 12.f));
  // The highlight follows the body down and fades when pushed.
  fill(c, Ellipse{{60, 30 + shift}, 18.f, 8.f}, withAlpha(kWhite, pushed ? 0.35f : 0.6f), 3.f);
  return c.toImage();
}

// Round counterpart of buttonPicture. The disc spans y = 6 to 182 idle and 13 to 189 pushed, which
// keeps it inside the 200-unit canvas.
Image roundPicture(Color base, bool pushed) {
  constexpr int kSize = 200;
  Canvas c(kSize, kSize);
  float shift = pushed ? 7.f : 0.f;
  drawCandyDisc(c, {100, 94 + shift}, 88.f, pushed ? darker(base, 0.12f) : base,
                buttonStyle(pushed, 11.f));
  fill(c, Ellipse{{64, 46 + shift}, 16.f, 9.f}, withAlpha(kWhite, pushed ? 0.35f : 0.6f), 3.f);
  return c.toImage();
}

struct IconKind {
  // Follows the prefix "icon_"; it need not match the glyph's name, as "rate" shows a star.
  const char* name;
  Glyph glyph;
};
constexpr IconKind kIcons[] = {
    {"play", Glyph::Play},       {"left", Glyph::Left},        {"right", Glyph::Right},
    {"up", Glyph::Up},           {"down", Glyph::Down},        {"rotate", Glyph::Rotate},
    {"options", Glyph::Options}, {"close", Glyph::Close},      {"home", Glyph::Home},
    {"retry", Glyph::Retry},     {"sound_on", Glyph::SoundOn}, {"sound_off", Glyph::SoundOff},
    {"share", Glyph::Share},     {"rate", Glyph::Star},        {"check", Glyph::Check},
    {"video", Glyph::Video},
};

Image iconPicture(Glyph glyph) {
  Canvas c(128, 128);
  // The shadow comes first so that the white glyph covers it except along the lower edge. Centring
  // at 62 instead of 64 leaves room for the shadow's 4-unit drop.
  drawGlyph(c, glyph, {64, 62}, 104.f, hex(0x000000, 0.22f), {0, 4});
  drawGlyph(c, glyph, {64, 62}, 104.f, kWhite);
  return c.toImage();
}

// Stacks shadow, border colour and inner fill. The border is not stroked: it is the strip of the
// outer rectangle that the smaller fill leaves uncovered, 5 units for the dark panel and 6 for the
// light one.
Image panelPicture(bool dark) {
  constexpr int kSize = 512;
  Canvas c(kSize, kSize);
  RoundRect outer{{14, 10, kSize - 14.f, kSize - 18.f}, 56.f};
  fill(c, moved(outer, {0, 8}), hex(0x0A0628, 0.35f), 14.f);
  if (dark) {
    fill(c, outer, hex(0x8A7CFF, 0.95f));
    // The radius drops by the same 5 units as the box, from 56 to 51, which keeps the border
    // equally wide round the corners. The other insets here follow the same rule.
    fill(c, RoundRect{grow(outer.b, -5.f), 51.f},
         vertical(10, kSize - 18.f, {hex(0x2C2470, 0.96f), hex(0x17123F, 0.96f)}));
    fill(c, outline(RoundRect{grow(outer.b, -14.f), 42.f}, 2.f), withAlpha(kWhite, 0.12f));
  } else {
    fill(c, outer, hex(0x6C55E8));
    fill(c, RoundRect{grow(outer.b, -6.f), 50.f},
         vertical(10, kSize - 18.f, {kWhite, hex(0xF3F1FF), hex(0xE3E0F7)}));
    fill(c, outline(RoundRect{grow(outer.b, -16.f), 40.f}, 3.f), hex(0xC9C1F5, 0.7f));
  }
  return c.toImage();
}

Image signPicture() {
  constexpr int kW = 1024, kH = 256;
  Canvas c(kW, kH);
  Color red = hex(0xF04E63), deep = hex(0xB02848);
  for (float s : {-1.f, 1.f}) {
    // Mirrors a point about the middle; x counts outward from there. For example 500 becomes 12 on
    // the left and 1012 on the right, so both tails come from one set of numbers.
    auto at = [&](float x, float y) { return Vec{kW * 0.5f + s * x, y}; };
    // Tail with a swallow-tail notch, then the dark fold tucked under the band.
    fill(c, Polygon{{at(500, 76), at(382, 76), at(382, 226), at(500, 226), at(448, 151)}, 4.f},
         vertical(76, 226, {red, deep}));
    // The fold fills the corner between the band's lower edge and the tail.
    fill(c, Polygon{{at(382, 196), at(430, 226), at(382, 226)}, 0.f}, darker(deep, 0.35f));
  }
  // The band reaches 400 units from the middle and the tails start at 382, so 18 units of each
  // tail are hidden beneath it. It has to be drawn after them.
  RoundRect band{{112, 26, kW - 112.f, 202}, 24.f};
  // Drawn over the tails as well, so the band appears to float in front of them.
  fill(c, moved(band, {0, 10}), hex(0x2A0A30, 0.35f), 14.f);
  fill(c, band, hex(0xFFD54A));
  RoundRect inner{grow(band.b, -8.f), 16.f};
  // Gold stays visible as an 8-unit border around this fill.
  fill(c, inner, vertical(34, 194, {lighter(red, 0.2f), red, darker(red, 0.12f)}));
  // Listing the points from right to left keeps the part above y = 112. The gloss fades to clear
  // at that same height, which avoids a hard line.
  fill(c, inter(inner, HalfPlane{{1e4f, 112}, {-1e4f, 112}}),
       vertical(34, 112, {withAlpha(kWhite, 0.3f), withAlpha(kWhite, 0.f)}));
  fill(c, outline(RoundRect{grow(band.b, -15.f), 10.f}, 2.f), hex(0xFFE9A0, 0.45f));
  drawSparkle(c, {150, 40}, 20.f, kWhite);
  drawSparkle(c, {kW - 160.f, 188}, 14.f, kWhite);
  return c.toImage();
}

struct Metal {
  // Shades from brightest to deepest; deep is used for the edges and the shadowed opening.
  uint32_t light, mid, dark, deep;
};
constexpr Metal kGold{0xFFF4B8, 0xFFD23F, 0xE0A21A, 0xA86A08};
constexpr Metal kSilver{0xFFFFFF, 0xDCE3EE, 0xAEB8C8, 0x6E7990};

// Built from back to front: shadow, handles, stem, collar, base, bowl, opening, star. Gold and
// silver differ solely in the shades passed in.
Image cupPicture(const Metal& m) {
  constexpr int kSize = 256;
  Canvas c(kSize, kSize);
  // One horizontal gradient is shared by the handles, foot parts and bowl, so the bright streak
  // lines up from top to bottom.
  Paint sheen = linear({56, 0}, {200, 0}, {hex(m.dark), hex(m.light), hex(m.mid), hex(m.dark)});
  Color edge = hex(m.deep);
  // The lower part of a tall ellipse, cut flat at y = 40. Listing the points from left to right
  // keeps what lies below. The bowl ends at y = 166 and the stem begins at 160, so they overlap.
  auto bowl = inter(Ellipse{{128, 44}, 74.f, 122.f}, HalfPlane{{-1e4f, 40}, {1e4f, 40}});
  auto handles =
      unite(outline(Circle{{62, 92}, 30.f}, 14.f), outline(Circle{{194, 92}, 30.f}, 14.f));
  RoundRect stem{{114, 160, 142, 202}, 6.f};
  RoundRect collar{{96, 192, 160, 208}, 6.f};
  RoundRect base{{70, 204, 186, 242}, 10.f};
  fill(c, moved(base, {0, 6}), hex(0x000000, 0.25f), 8.f);
  // The edge goes first; the sheen on the next line covers the part of it that lies inside the
  // handles.
  fill(c, outline(handles, 6.f), edge);
  fill(c, handles, sheen);
  // Later parts cover earlier ones, so the collar hides the stem's foot and the base hides the
  // collar's lower edge. Each is filled dark, then again 3 units smaller.
  for (const RoundRect& r : {stem, collar, base}) {
    fill(c, r, edge);
    fill(c, RoundRect{grow(r.b, -3.f), r.r - 2.f}, sheen);
  }
  // Drawn after the handles so that it hides their inner halves and they seem to grow out of its
  // sides.
  fill(c, bowl, edge);
  fill(c, inter(Ellipse{{128, 44}, 70.f, 118.f}, HalfPlane{{-1e4f, 43}, {1e4f, 43}}), sheen);
  fill(c, Ellipse{{128, 42}, 70.f, 11.f}, edge);
  // The darker shade at the top makes the opening look hollow.
  fill(c, Ellipse{{128, 43}, 64.f, 8.f}, vertical(35, 51, {hex(m.deep), hex(m.dark)}));
  Vec star{128, 102};
  // A dimmed copy two units lower serves as the star's shadow.
  fill(c, Polygon{starPoints({star.x, star.y + 2}, 30, 13, 5), 2.f}, withAlpha(edge, 0.5f));
  fill(c, Polygon{starPoints(star, 30, 13, 5), 2.f}, vertical(72, 130, {kWhite, hex(m.light)}));
  fill(c, Capsule{{86, 62}, {92, 130}, 5.f}, withAlpha(kWhite, 0.5f), 3.f);
  drawSparkle(c, {196, 40}, 18.f, kWhite);
  return c.toImage();
}

Image markerPicture() {
  Canvas c(128, 128);
  // Points left, with its tip at x = 14. The smaller body drawn over it leaves this darker
  // triangle as the outline.
  std::vector<Vec> tri{{14, 64}, {104, 16}, {104, 112}};
  fill(c, Polygon{tri, 8.f}, hex(0xB86A00));
  Polygon body{{{21, 64}, {99, 23}, {99, 105}}, 6.f};
  fill(c, body, vertical(16, 112, {hex(0xFFF07A), hex(0xFFC62E), hex(0xF59A12)}));
  fill(c, inter(body, HalfPlane{{1e4f, 60}, {-1e4f, 60}}),
       vertical(16, 60, {withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0.f)}));
  return c.toImage();
}

Image particlePicture() {
  Canvas c(64, 64);
  // Two equal white stops at the start keep the core solid before the fade. Alpha reaches zero at
  // the circle's own radius, so no edge shows.
  fill(c, Circle{{32, 32}, 31},
       radial({32, 32}, 31, {kWhite, kWhite, withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0.f)}));
  return c.toImage();
}

// A shockwave: a bright band fading to clear inside and out.
Image ringPicture() {
  Canvas c(256, 256);
  // The wide, faint band goes under the thin bright one and supplies the glow.
  fill(c, outline(Circle{{128, 128}, 108}, 26.f), withAlpha(kWhite, 0.35f), 14.f);
  fill(c, outline(Circle{{128, 128}, 110}, 9.f), kWhite, 3.f);
  return c.toImage();
}

Image sparkPicture() {
  Canvas c(64, 64);
  fill(c, Circle{{32, 32}, 20},
       radial({32, 32}, 20, {withAlpha(kWhite, 0.7f), withAlpha(kWhite, 0.f)}));
  // The points reach 30 units, beyond the glow's 20, so they stand out from it.
  drawSparkle(c, {32, 32}, 30.f, kWhite);
  return c.toImage();
}

// Sixteen rays, 22.5 degrees apart, alternate between long and short. The beads of the long rays
// reach 118 + 7 = 125 units from the centre, just inside the 128 available.
Image fireworkPicture() {
  constexpr int kSize = 256;
  Canvas c(kSize, kSize);
  Vec centre{128, 128};
  constexpr int kRays = 16;
  for (int i = 0; i < kRays; ++i) {
    float angle = 360.f * i / kRays;
    float len = i % 2 ? 78.f : 110.f;
    Vec a = polar(centre, 26.f, angle), b = polar(centre, len, angle);
    // Unit vector across the ray, used to widen it from 2 units at the inner end to 10 at the
    // outer.
    Vec side = polar({0, 0}, 1.f, angle + 90.f);
    fill(c, Polygon{{a - side * 1.f, a + side * 1.f, b + side * 5.f, b - side * 5.f}, 0.5f},
         withAlpha(kWhite, 0.85f));
    fill(c, Circle{polar(centre, len + 8.f, angle), i % 2 ? 5.f : 7.f}, kWhite);
  }
  // Painted last to cover the inner ends of the rays, which start 26 units from the centre.
  fill(c, Circle{centre, 44}, radial(centre, 44, {kWhite, withAlpha(kWhite, 0.f)}));
  return c.toImage();
}

Image heartPicture() {
  Canvas c(128, 128);
  Vec centre{64, 66};
  Color red = hex(0xFF4F7A);
  // Three hearts are layered: blurred shadow, dark edge, then a smaller body moved up so that more
  // of the edge shows below.
  fill(c, Polygon{heartPoints({centre.x, centre.y + 5}, 112.f), 0.f}, hex(0x3A0A20, 0.3f), 8.f);
  fill(c, Polygon{heartPoints(centre, 112.f), 0.f}, darker(red, 0.45f));
  Polygon body{heartPoints({centre.x, centre.y - 2}, 100.f), 0.f};
  fill(c, body, vertical(16, 116, {lighter(red, 0.3f), red, darker(red, 0.12f)}));
  fill(c, Ellipse{{38, 40}, 13.f, 8.f}, withAlpha(kWhite, 0.75f), 3.f);
  return c.toImage();
}

Image bombPicture() {
  Canvas c(128, 128);
  Vec centre{56, 76};
  // The cap's middle lies 41 units out on a body of radius 46, so the cap straddles the edge.
  Vec capAt = polar(centre, 41.f, 45.f);
  // Axes of the tilted cap: u points outward at 45 degrees, v runs across. Its corners are given
  // along these, which avoids a separate rotation step.
  Vec u = polar({0, 0}, 1.f, 45.f), v = polar({0, 0}, 1.f, 135.f);
  Polygon cap{{capAt - u * 8.f - v * 15.f, capAt + u * 9.f - v * 13.f, capAt + u * 9.f + v * 13.f,
               capAt - u * 8.f + v * 15.f},
              3.f};
  fill(c, Circle{{centre.x, centre.y + 5}, 46}, hex(0x000000, 0.25f), 8.f);
  fill(c, Circle{centre, 46}, hex(0x11131C));
  fill(c, Circle{centre, 43}, radial({42, 60}, 68, {hex(0x5E6684), hex(0x2A2F44), hex(0x161925)}));
  fill(c, Ellipse{{40, 54}, 12.f, 7.f}, withAlpha(kWhite, 0.55f), 4.f);
  // The fuse is drawn before the cap so that its lower end is hidden. The second piece starts at
  // (98, 28), where this one ends.
  fill(c, Capsule{{capAt.x + 4, capAt.y - 6}, {98, 28}, 3.5f}, hex(0xA07A50));
  fill(c, Capsule{{98, 28}, {108, 21}, 3.5f}, hex(0xA07A50));
  fill(c, cap, hex(0x11131C));
  // Same corners with less rounding, painted over the dark version.
  fill(c, Polygon{cap.pts, 1.f},
       vertical(capAt.y - 14, capAt.y + 14, {hex(0x6A7290), hex(0x2A2F44)}));
  fill(c, Circle{{110, 19}, 9}, hex(0xFFB53A, 0.7f), 10.f);
  drawSparkle(c, {110, 19}, 12.f, hex(0xFFF2A0));
  return c.toImage();
}

Image whitePicture() {
  Canvas c(8, 8);
  // The rectangle extends 2 units past the canvas on each side, so its softened edge falls outside
  // and the border pixels are fully covered.
  fill(c, RoundRect{{-2, -2, 10, 10}, 0.f}, kWhite);
  return c.toImage();
}

Image backgroundPicture() {
  Canvas c(64, 256);
  // Overshoots the canvas for the same reason as the white fill; the gradient itself still runs
  // over the exact height.
  fill(c, RoundRect{{-2, -2, 66, 258}, 0.f},
       vertical(0, 256, {hex(0x4B3BB0), hex(0x2E2480), hex(0x161245)}));
  return c.toImage();
}

}  // namespace

// Adds names and drawing functions to the list in a fixed order without drawing anything yet. The
// names are assembled from the tables, so a new colour or icon only needs a table row.
void addUiPictures(PictureList& list) {
  for (const ButtonColor& b : kButtonColors) {
    for (bool pushed : {false, true}) {
      std::string state = pushed ? "_push" : "_idle";
      list.emplace_back(std::string("button_") + b.name + state,
                        [&b, pushed] { return buttonPicture(hex(b.color), pushed); });
      list.emplace_back(std::string("round_") + b.name + state,
                        [&b, pushed] { return roundPicture(hex(b.color), pushed); });
    }
  }
  for (const IconKind& icon : kIcons) {
    list.emplace_back(std::string("icon_") + icon.name,
                      [&icon] { return iconPicture(icon.glyph); });
  }
  list.emplace_back("panel", [] { return panelPicture(false); });
  list.emplace_back("panel_dark", [] { return panelPicture(true); });
  list.emplace_back("sign", signPicture);
  // The lambda supplies the metal, because list entries take no arguments.
  list.emplace_back("cup_gold", [] { return cupPicture(kGold); });
  list.emplace_back("cup_silver", [] { return cupPicture(kSilver); });
  list.emplace_back("marker", markerPicture);
  list.emplace_back("particle", particlePicture);
  list.emplace_back("spark", sparkPicture);
  list.emplace_back("ring", ringPicture);
  list.emplace_back("firework", fireworkPicture);
  list.emplace_back("heart", heartPicture);
  list.emplace_back("bomb", bombPicture);
  list.emplace_back("white", whitePicture);
  list.emplace_back("background", backgroundPicture);
}

}  // namespace art::pictures
