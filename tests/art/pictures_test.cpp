/*
 * Checks the generated pictures by reading their pixels, with no stored reference images. Most
 * tests share one cached map holding each listed picture at its native size, and those that need
 * another scale or a second drawing call drawPicture again and compare. The name tests pin down
 * which names exist and that an unknown one gives an empty image. The scaling tests compare a
 * smaller drawing with a shrunken or natively made one. The last part turns cell pixels into Lab
 * colours and into mark shapes, then compares the nine cells pair by pair.
 */
#include "art/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/picture_kit.h"
#include "art/raster.h"

namespace {

using art::drawPicture;
using art::Image;
using art::pictureNames;

// Pixels are packed with alpha in the top byte, then red, green and blue, so 0xFF3A8EF0 gives 255.
uint32_t alphaOf(uint32_t px) {
  return px >> 24;
}

// Every picture drawn once for the whole program; drawing them all is the slow part.
const std::map<std::string, Image>& allPictures() {
  // The static is filled on the first call, whichever test makes it, and the returned reference
  // stays valid until the program ends. Callers only read it, so no test can change what another
  // one sees.
  static const std::map<std::string, Image> all = [] {
    std::map<std::string, Image> m;
    for (const std::string& name : pictureNames()) m[name] = drawPicture(name);
    return m;
  }();
  return all;
}

// Spelled out apart from pictureNames() so that a name dropped there fails a test. The check runs
// one way: a name listed there but absent here is not reported.
std::vector<std::string> expectedNames() {
  std::vector<std::string> names = {
      "cell_glow", "cell_empty", "board_frame", "well_frame", "obstacle", "paddle",   "ball",
      "bullet",    "arrow",      "panel",       "panel_dark", "sign",     "cup_gold", "cup_silver",
      "marker",    "particle",   "spark",       "firework",   "heart",    "bomb",     "white",
      "logo",      "logo_icon",  "background",  "ring"};
  // Cells count from 1 and bricks from 0. The neighbours just outside, cell_0, cell_10 and
  // brick_26, are asserted to draw nothing in UnknownNamesDrawNothing.
  for (int i = 1; i <= 9; ++i) names.push_back("cell_" + std::to_string(i));
  for (int i = 0; i <= 25; ++i) names.push_back("brick_" + std::to_string(i));
  for (const char* p : {"large_paddle", "small_paddle", "slow_ball", "fast_ball", "extra_life",
                        "more_balls", "lightning_ball", "gun"}) {
    names.push_back(std::string("pill_") + p);
  }
  // Six colours, two kinds and two states give 24 names, such as button_green_idle and
  // round_grey_push.
  for (const char* c : {"green", "blue", "orange", "red", "purple", "grey"}) {
    for (const char* kind : {"button_", "round_"}) {
      names.push_back(std::string(kind) + c + "_idle");
      names.push_back(std::string(kind) + c + "_push");
    }
  }
  for (const char* i : {"play", "left", "right", "up", "down", "rotate", "options", "close", "home",
                        "retry", "sound_on", "sound_off", "share", "rate", "check", "video"}) {
    names.push_back(std::string("icon_") + i);
  }
  return names;
}

TEST(Pictures, ListsEveryNameTheAppUsesOnce) {
  const auto& names = pictureNames();
  std::set<std::string> listed(names.begin(), names.end());
  // The set drops duplicates, so the two sizes agree only when no name is repeated.
  EXPECT_EQ(listed.size(), names.size()) << "a name is listed twice";
  for (const std::string& name : expectedNames()) EXPECT_TRUE(listed.count(name)) << name;
}

TEST(Pictures, EveryNameDrawsAShapeWithOpaqueAndClearPixels) {
  for (const auto& [name, img] : allPictures()) {
    ASSERT_GT(img.width, 0) << name;
    ASSERT_GT(img.height, 0) << name;
    // The scans below and the tests that index pixels by row and column rely on exactly width
    // times height entries.
    ASSERT_EQ(img.pixels.size(), size_t(img.width) * size_t(img.height)) << name;
    bool opaque = std::any_of(img.pixels.begin(), img.pixels.end(),
                              [](uint32_t p) { return alphaOf(p) == 255; });
    bool clear = std::any_of(img.pixels.begin(), img.pixels.end(),
                             [](uint32_t p) { return alphaOf(p) == 0; });
    EXPECT_TRUE(opaque) << name;
    if (name == "white" || name == "background") {
      EXPECT_FALSE(clear) << name << " must be fully opaque";
    } else {
      EXPECT_TRUE(clear) << name;
    }
  }
  // White gets a stricter check than the loop makes: one pixel that is tinted or partly
  // transparent is enough to fail.
  const Image& white = allPictures().at("white");
  EXPECT_TRUE(std::all_of(white.pixels.begin(), white.pixels.end(),
                          [](uint32_t p) { return p == 0xFFFFFFFFu; }));
}

TEST(Pictures, UnknownNamesDrawNothing) {
  // Names must match exactly: besides numbers just out of range, the list has an empty name, wrong
  // case, a bare prefix and a trailing space.
  for (const char* name : {"", "cell_0", "cell_10", "brick_26", "CELL_1", "pill_", "icon_play "}) {
    Image img = drawPicture(name);
    EXPECT_EQ(img.width, 0) << name;
    EXPECT_EQ(img.height, 0) << name;
    EXPECT_TRUE(img.pixels.empty()) << name;
  }
}

TEST(Pictures, DistinctNamesDrawDistinctPictures) {
  std::map<size_t, std::string> seen;
  for (const auto& [name, img] : allPictures()) {
    // Hashes the raw pixel bytes through a view, without copying them.
    size_t h = std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(img.pixels.data()), img.pixels.size() * sizeof(uint32_t)));
    // The width is mixed in because the bytes alone don't tell a 2 x 8 picture from a 4 x 4 one of
    // the same colour.
    h ^= size_t(img.width) * 0x9E3779B97F4A7C15ull;
    // When the hash is already taken, emplace leaves the map alone and returns the older entry,
    // which lets the message name both pictures.
    auto [it, fresh] = seen.emplace(h, name);
    EXPECT_TRUE(fresh) << name << " draws the same pixels as " << it->second;
  }
}

// Mean difference (0..255 per channel, colour weighted by alpha) of two
// pictures of one size.
double meanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const uint32_t p = a.pixels[i], q = b.pixels[i];
    // Weighting by alpha makes the colour stored in a fully clear pixel count for nothing, since
    // it can't be seen.
    const double pa = (p >> 24) / 255.0, qa = (q >> 24) / 255.0;
    sum += std::abs(double(p >> 24) - double(q >> 24));
    for (int shift = 0; shift < 24; shift += 8)
      sum += std::abs(((p >> shift) & 0xff) * pa - ((q >> shift) & 0xff) * qa);
  }
  // Four channels per pixel: opaque white against a clear pixel adds 255 for alpha and 255 for
  // each colour, so the mean is 255. Both pictures must have the same size and at least one pixel.
  return sum / (4.0 * double(a.pixels.size()));
}

// The native picture shrunk by 2 x 2 boxes (premultiplied), to compare with
// the same picture drawn at half its size.
Image halved(const Image& s) {
  Image out;
  // Integer division would drop the last column or row of an odd side, so the caller skips such
  // pictures.
  out.width = s.width / 2;
  out.height = s.height / 2;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint32_t p = s.pixels[size_t(2 * y + dy) * s.width + size_t(2 * x + dx)];
          const double a = (p >> 24) / 255.0;
          // acc[0] sums alpha and acc[1] to acc[3] sum red, green and blue times alpha, so clear
          // pixels don't darken the result.
          acc[0] += a;
          for (int c = 0; c < 3; ++c) acc[c + 1] += ((p >> (16 - 8 * c)) & 0xff) * a;
        }
      const double a = acc[0] / 4;
      uint32_t px = uint32_t(std::lround(a * 255)) << 24;
      // Dividing by the mean alpha undoes the premultiplication. One opaque white pixel among
      // three clear ones gives a = 0.25, stored as alpha 64, and a colour of 255 / 4 / 0.25 = 255,
      // still white. A fully clear box takes 0 instead of dividing by zero.
      for (int c = 0; c < 3; ++c)
        px |= uint32_t(a > 0 ? std::clamp(std::lround(acc[c + 1] / 4 / a), 0L, 255L) : 0)
              << (16 - 8 * c);
      out.pixels.push_back(px);
    }
  return out;
}

TEST(Pictures, APictureDrawnSmallerIsTheSamePictureAtThatSize) {
  for (const std::string& name : pictureNames()) {
    SCOPED_TRACE(name);
    const Image& native = allPictures().at(name);
    const art::PictureSize size = art::pictureSize(name);
    EXPECT_EQ(size.width, native.width);
    EXPECT_EQ(size.height, native.height);
    EXPECT_EQ(drawPicture(name, 1.0f).pixels, native.pixels);
    const Image quarter = drawPicture(name, 0.25f);
    // A side never shrinks to nothing: 1 pixel at 0.25 rounds to 0 and is raised to 1.
    EXPECT_EQ(quarter.width, std::max(1, int(std::lround(native.width * 0.25))));
    EXPECT_EQ(quarter.height, std::max(1, int(std::lround(native.height * 0.25))));
    // An odd side has no exact half to compare with, and in a tiny picture the edge pixels, where
    // the two may differ, weigh too much in the mean.
    if (native.width % 2 || native.height % 2 || native.width < 32 || native.height < 32) continue;
    // Every shape, offset, blur and gradient lands where it does on the native
    // picture: the half-size drawing is that picture shrunk, up to its edges.
    const Image half = drawPicture(name, 0.5f);
    ASSERT_EQ(half.width, native.width / 2);
    ASSERT_EQ(half.height, native.height / 2);
    EXPECT_LT(meanDifference(half, halved(native)), 3.0);
  }
  const art::PictureSize unknown = art::pictureSize("no_such_picture");
  EXPECT_EQ(unknown.width, 0);
  EXPECT_EQ(unknown.height, 0);
}

// Under a DrawScale every length is scaled: shapes, gradients, soft edges, blur
// radii and stamp offsets. So a drawing at half scale is the same drawing with
// every number halved, made natively.
TEST(Pictures, ACanvasAtHalfScaleDrawsEveryLengthHalved) {
  using namespace art::raster;
  using art::pictures::stamp;
  auto draw = [](float k) {  // k: the factor every design length is given in
    Canvas c(int(64 * k), int(32 * k));
    fill(c, RoundRect{{8 * k, 4 * k, 56 * k, 28 * k}, 6 * k},
         vertical(4 * k, 28 * k, {hex(0x3A8EF0), hex(0x17123F)}));
    fill(c, Circle{{44 * k, 12 * k}, 6 * k}, hex(0xFFFFFF, 0.6f), 8 * k);
    Canvas mask(c, Canvas::Mask);
    fill(mask, Circle{{20 * k, 16 * k}, 8 * k}, kWhite);
    mask.blur(int(4 * k));
    stamp(c, mask, hex(0xEE4B4B), {4 * k, 2 * k});
    return c.toImage();
  };
  Image half;
  {
    // The inner block ends the scale before the native drawing is made. Were it still active, that
    // one would be halved twice, to 16 x 8.
    DrawScale scale(0.5f);
    half = draw(1.f);
  }
  const Image native = draw(0.5f);
  ASSERT_EQ(half.width, 32);
  ASSERT_EQ(half.height, 16);
  ASSERT_EQ(native.width, 32);
  ASSERT_EQ(native.height, 16);
  // Takes the largest difference over all four channels rather than a mean, so a single misplaced
  // edge pixel shows. One step is allowed for rounding.
  int worst = 0;
  for (size_t i = 0; i < half.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int((half.pixels[i] >> shift) & 0xff) -
                                       int((native.pixels[i] >> shift) & 0xff)));
  EXPECT_LE(worst, 1);
}

// The cached copies were drawn among all the others, so state leaking from one drawing into the
// next would show up here as a difference.
TEST(Pictures, DrawingIsRepeatable) {
  for (const char* name : {"cell_3", "brick_24", "logo"}) {
    EXPECT_EQ(drawPicture(name).pixels, allPictures().at(name).pixels) << name;
  }
}

// --- colour checks of the nine cells -------------------------------------------------

using Rgb = std::array<double, 3>;  // linear RGB

// Decodes an sRGB channel in 0..1 to linear light, where averaging and the vision matrices are
// valid. A value of 0.5 becomes about 0.214.
double toLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb meanOpaqueColor(const Image& img) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (uint32_t p : img.pixels) {
    // Soft edges and glows are left out, so the mean is that of the solid body. With no opaque
    // pixel the result is black, as the divisor is at least 1.
    if (alphaOf(p) != 255) continue;
    for (int k = 0; k < 3; ++k)
      sum[size_t(k)] += toLinear(double((p >> (16 - 8 * k)) & 0xFF) / 255);
    ++n;
  }
  for (double& v : sum) v /= std::max(n, 1);
  return sum;
}

// Goes from linear RGB through XYZ, divided by the D65 white point, to CIELAB, where distance
// roughly follows perceived difference. White (1, 1, 1) comes out near L = 100, a = 0, b = 0.
Rgb toLab(const Rgb& c) {
  double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes 2009).
using Matrix = std::array<Rgb, 3>;
// The identity lets normal vision take the same path as the other two.
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row sums to 1 within rounding, so greys stay grey; a mistyped coefficient would break that.
constexpr Matrix kDeutan{{{0.367322, 0.860646, -0.227968},
                          {0.280085, 0.672501, 0.047413},
                          {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtan{{{0.152286, 1.052583, -0.204868},
                          {0.114503, 0.786281, 0.099216},
                          {-0.003882, -0.048116, 1.051998}}};

Rgb seenAs(const Matrix& m, const Rgb& c) {
  Rgb out;
  for (size_t i = 0; i < 3; ++i) {
    // The negative coefficients can leave the displayable range: pure blue through kDeutan gives
    // red -0.228, which is clamped to 0.
    out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  }
  return out;
}

double deltaE(const Rgb& a, const Rgb& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(Pictures, CellColoursStayApartForColourBlindPlayersToo) {
  struct Vision {
    const char* name;
    Matrix m;
    double minDelta;
  };
  // Normal vision must keep cells 20 apart, while the simulated ones, which lose a colour axis,
  // need only 10.
  const Vision visions[] = {
      {"normal", kNormal, 20}, {"deuteranopia", kDeutan, 10}, {"protanopia", kProtan, 10}};
  std::vector<Rgb> cells;
  for (int i = 1; i <= 9; ++i)
    cells.push_back(meanOpaqueColor(allPictures().at("cell_" + std::to_string(i))));
  for (const Vision& v : visions) {
    for (size_t a = 0; a < cells.size(); ++a) {
      // Starting at a + 1 visits each of the 36 pairs once and never compares a cell with itself.
      for (size_t b = a + 1; b < cells.size(); ++b) {
        double d = deltaE(toLab(seenAs(v.m, cells[a])), toLab(seenAs(v.m, cells[b])));
        EXPECT_GT(d, v.minDelta) << v.name << ": cell_" << a + 1 << " vs cell_" << b + 1;
      }
    }
  }
}

// The inner mark: pixels of the cell's centre clearly darker than their row's
// median. Every cell must have one and no two cells the same shape.
std::vector<bool> markOf(const Image& img) {
  std::vector<bool> mark;
  for (int y = img.height / 4; y < img.height * 3 / 4; ++y) {
    // The median is taken row by row so that top-to-bottom shading isn't mistaken for a mark.
    std::vector<double> row;
    for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
      uint32_t p = img.pixels[size_t(y) * size_t(img.width) + size_t(x)];
      row.push_back(((p >> 16) & 0xFF) * 0.3 + ((p >> 8) & 0xFF) * 0.59 + (p & 0xFF) * 0.11);
    }
    std::vector<double> sorted = row;
    // Works on a copy because it reorders the values, and the mark needs them in their place along
    // the row.
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    double median = sorted[sorted.size() / 2];
    // Darker means more than 7 % below the median: in a row with median 200, only values under 186
    // count.
    for (double l : row) mark.push_back(l < median * 0.93);
  }
  return mark;
}

TEST(Pictures, EveryCellCarriesItsOwnInnerMark) {
  std::vector<std::vector<bool>> marks;
  for (int i = 1; i <= 9; ++i) {
    marks.push_back(markOf(allPictures().at("cell_" + std::to_string(i))));
    EXPECT_GT(std::count(marks.back().begin(), marks.back().end(), true), 50) << "cell_" << i;
  }
  for (size_t a = 0; a < marks.size(); ++a) {
    for (size_t b = a + 1; b < marks.size(); ++b) {
      // Overlap is the shared mark pixels over those in either mark: 60 shared out of 100 gives
      // 0.6 and passes, 70 gives 0.7 and fails. Index k must mean the same spot in both, so the
      // cells need equal sizes.
      int both = 0, either = 0;
      for (size_t k = 0; k < marks[a].size(); ++k) {
        both += marks[a][k] && marks[b][k];
        either += marks[a][k] || marks[b][k];
      }
      EXPECT_LT(double(both) / std::max(either, 1), 0.7)
          << "cell_" << a + 1 << " vs cell_" << b + 1;
    }
  }
}

}  // namespace
