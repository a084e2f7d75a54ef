#pragma once
// A small software canvas for the start-up pictures. Shapes are signed distance
// fields in pixel units, so every edge gets analytic anti-aliasing from the
// distance alone and shapes combine with min/max.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "art/pictures.h"

namespace art::raster {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
  return {a.x * k, a.y * k};
}
inline float dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline float length(Vec a) {
  return std::sqrt(dot(a, a));
}
Vec polar(Vec centre, float radius, float degrees);  // 0° points up, clockwise

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline Box grow(Box b, float k) {
  return {b.x0 - k, b.y0 - k, b.x1 + k, b.y1 + k};
}
inline Box unite(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Box meet(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Straight-alpha colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
Color hex(uint32_t rgb, float alpha = 1.f);
Color mix(Color a, Color b, float t);
inline Color lighter(Color c, float t) {
  return mix(c, {1, 1, 1, c.a}, t);
}
inline Color darker(Color c, float t) {
  return mix(c, {0, 0, 0, c.a}, t);
}
inline Color withAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}
inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};

// Solid, linear or radial fill with up to four colour stops.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Vec from, to;   // linear: the gradient line; radial: centre and a point on the rim
  float inv = 0;  // 1 / squared length (linear) or 1 / length (radial) of from→to
  int count = 1;
  std::array<float, 4> at{};
  std::array<Color, 4> stops{};
  Color colorAt(Vec p) const { return kind == Kind::Solid ? stops[0] : gradientAt(p); }
  // True when the colour changes only from row to row (solid, or a vertical gradient).
  bool sameAlongRows() const {
    return kind == Kind::Solid || count == 1 || (kind == Kind::Linear && from.x == to.x);
  }

 private:
  Color gradientAt(Vec p) const;
};
Paint solid(Color c);
Paint linear(Vec from, Vec to, std::initializer_list<Color> colors);
Paint radial(Vec centre, float radius, std::initializer_list<Color> colors);
inline Paint vertical(float y0, float y1, std::initializer_list<Color> colors) {
  return linear({0, y0}, {0, y1}, colors);
}

// Shapes: float distance(Vec) const (negative inside) and Box bounds() const.
struct Circle {
  Vec c;
  float r;
  float distance(Vec p) const { return length(p - c) - r; }
  Box bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};
struct Ellipse {
  Vec c;
  float rx, ry;
  float distance(Vec p) const;
  Box bounds() const { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
};
struct RoundRect {
  Box b;
  float r;
  float distance(Vec p) const;
  Box bounds() const { return b; }
};
struct Capsule {  // a segment with a round pen: strokes, bars and lines
  Vec a, b;
  float r;
  float distance(Vec p) const;
  Box bounds() const;
};
struct Polygon {
  std::vector<Vec> pts;
  float round = 0;  // grows the outline by this much, rounding every corner
  float distance(Vec p) const;
  Box bounds() const;
};
struct HalfPlane {  // the side of the line a→b to its right (y down), unbounded
  Vec a, b;
  float distance(Vec p) const;
  Box bounds() const { return {-1e6f, -1e6f, 1e6f, 1e6f}; }
};

template <class S>
struct Outline {  // a band of width w centred on the shape's edge
  S s;
  float w;
  float distance(Vec p) const { return std::fabs(s.distance(p)) - w * 0.5f; }
  Box bounds() const { return grow(s.bounds(), w); }
};
template <class S>
struct Moved {
  S s;
  Vec d;
  float distance(Vec p) const { return s.distance(p - d); }
  Box bounds() const {
    Box b = s.bounds();
    return {b.x0 + d.x, b.y0 + d.y, b.x1 + d.x, b.y1 + d.y};
  }
};
template <class A, class B>
struct Inter {
  A a;
  B b;
  float distance(Vec p) const { return std::max(a.distance(p), b.distance(p)); }
  Box bounds() const { return meet(a.bounds(), b.bounds()); }
};
template <class A, class B>
struct Minus {
  A a;
  B b;
  float distance(Vec p) const { return std::max(a.distance(p), -b.distance(p)); }
  Box bounds() const { return a.bounds(); }
};
template <class A, class B>
struct Union {
  A a;
  B b;
  float distance(Vec p) const { return std::min(a.distance(p), b.distance(p)); }
  Box bounds() const { return unite(a.bounds(), b.bounds()); }
};
template <class A, class B>
Inter<A, B> inter(A a, B b) {
  return {a, b};
}
template <class A, class B>
Minus<A, B> minus(A a, B b) {
  return {a, b};
}
template <class A, class B>
Union<A, B> unite(A a, B b) {
  return {a, b};
}
template <class S>
Outline<S> outline(S s, float w) {
  return {s, w};
}
template <class S>
Moved<S> moved(S s, Vec d) {
  return {s, d};
}

// Pictures are designed in pixels of their native size. While a DrawScale is
// alive on a thread, every canvas made there holds its design size times that
// scale in pixels, and fill, blur and stamp map design units onto it: the same
// picture drawn at the size it is shown. Scale 1 is the native picture itself.
class DrawScale {
 public:
  explicit DrawScale(float scale);
  ~DrawScale();
  DrawScale(const DrawScale&) = delete;
  DrawScale& operator=(const DrawScale&) = delete;
  // The design size of the last canvas turned into an image under this scale.
  int designWidth() const { return designW_; }
  int designHeight() const { return designH_; }

 private:
  friend class Canvas;
  float scale_;
  int designW_ = 0, designH_ = 0;
  DrawScale* outer_;
};

class Canvas {
 public:
  // A mask keeps coverage only (a quarter of the memory): for shapes that are
  // stamped in a paint later, never turned into an image themselves.
  enum Kind { Colour = 4, Mask = 1 };
  // width x height in design units, at the thread's current DrawScale.
  Canvas(int width, int height, Kind kind = Colour);
  // A blank canvas of the same size and scale as like.
  Canvas(const Canvas& like, Kind kind);
  Canvas(const Canvas& other);
  Canvas& operator=(const Canvas& other);
  Canvas(Canvas&&) noexcept = default;
  Canvas& operator=(Canvas&&) noexcept = default;
  // Size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels per design unit.
  float scale() const { return scale_; }
  // The design point at the centre of pixel (x, y).
  Vec designAt(int x, int y) const { return {(x + 0.5f) / scale_, (y + 0.5f) / scale_}; }
  // Composites colour c over the pixel with the given coverage.
  void blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.f, 1.f), keep = 1.f - a;
    float* px = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * channels_];
    if (channels_ == 1) {
      px[0] = a + px[0] * keep;
      return;
    }
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
  }
  // blend(x, y, c, 1) for x in [x0, x1) of row y, which must lie on the canvas.
  void blendSpan(int y, int x0, int x1, Color c) {
    const float a = std::clamp(c.a, 0.f, 1.f), keep = 1.f - a;
    float* px = &rgba_[(size_t(y) * size_t(width_) + size_t(x0)) * channels_];
    float* end = px + size_t(x1 - x0) * channels_;
    if (channels_ == 1) {
      for (; px != end; ++px) px[0] = a + px[0] * keep;
      return;
    }
    const float r = c.r * a, g = c.g * a, b = c.b * a;
    for (; px != end; px += 4) {
      px[0] = r + px[0] * keep;
      px[1] = g + px[1] * keep;
      px[2] = b + px[2] * keep;
      px[3] = a + px[3] * keep;
    }
  }
  float alpha(int x, int y) const {
    return rgba_[(size_t(y) * size_t(width_) + size_t(x)) * channels_ + channels_ - 1];
  }
  // Softens everything drawn so far (two box passes, close to a Gaussian);
  // radius in design units.
  void blur(int radius);
  Image toImage() const;

 private:
  int width_, height_;
  int designW_, designH_;
  float scale_;
  int channels_;
  size_t floats() const { return size_t(width_) * size_t(height_) * size_t(channels_); }
  struct Free {
    void operator()(float* p) const { std::free(p); }
  };
  // Premultiplied, so blending stays linear. Cleared by calloc: a large canvas
  // comes as fresh zero pages, not written twice.
  std::unique_ptr<float[], Free> rgba_;
  static std::unique_ptr<float[], Free> zeroed(size_t count);
};

// Whether a shape's distance is a true distance (1-Lipschitz everywhere). The
// ellipse's is an estimate that may grow faster than the true one away from the
// edge (and inside a narrow one), so edge tiles of shapes built on it are taken
// pixel by pixel.
template <class S>
inline constexpr bool kTrueDistance = true;
template <>
inline constexpr bool kTrueDistance<Ellipse> = false;
template <class S>
inline constexpr bool kTrueDistance<Outline<S>> = kTrueDistance<S>;
template <class S>
inline constexpr bool kTrueDistance<Moved<S>> = kTrueDistance<S>;
template <class A, class B>
inline constexpr bool kTrueDistance<Inter<A, B>> = kTrueDistance<A>&& kTrueDistance<B>;
template <class A, class B>
inline constexpr bool kTrueDistance<Minus<A, B>> = kTrueDistance<A>&& kTrueDistance<B>;
template <class A, class B>
inline constexpr bool kTrueDistance<Union<A, B>> = kTrueDistance<A>&& kTrueDistance<B>;

// Coverage of a pixel from its centre's signed distance; soft > 1 feathers the
// edge over that many pixels (glows, shadows).
inline float coverage(float distance, float soft) {
  if (soft <= 1.f) return std::clamp(0.5f - distance, 0.f, 1.f);
  float t = std::clamp(0.5f - distance / soft, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Shapes are (close to) 1-Lipschitz, so one distance at a tile's centre tells
// whether the whole tile is outside or inside; an edge tile is looked at again
// in quarters the same way, and only quarters on the edge pay per pixel.
// Shapes and paints are in design units; the canvas maps them onto its pixels.
template <class S>
void fill(Canvas& canvas, const S& shape, const Paint& paint, float soft = 1.f) {
  constexpr int kTile = 8, kQuarter = kTile / 2;
  const float k = canvas.scale(), inv = 1.f / k;
  soft *= k;
  Box d = shape.bounds();
  Box b = meet(grow({d.x0 * k, d.y0 * k, d.x1 * k, d.y1 * k}, soft + 1.f),
               {0, 0, float(canvas.width()), float(canvas.height())});
  int x0 = int(std::floor(b.x0)), y0 = int(std::floor(b.y0));
  int x1 = int(std::ceil(b.x1)), y1 = int(std::ceil(b.y1));
  const float reach = kTile * 0.7072f + std::max(soft, 1.f) * 0.5f + 1.f;
  const float quarterReach = kQuarter * 0.7072f + std::max(soft, 1.f) * 0.5f + 1.f;
  const bool rows = paint.sameAlongRows();
  // Every pixel of [tx, ex) x [ty, ey) fully covered.
  auto solid = [&](int tx, int ty, int ex, int ey) {
    for (int y = ty; y < ey; ++y) {
      if (rows) {  // the common case: one colour per row
        canvas.blendSpan(y, tx, ex, paint.colorAt({(tx + 0.5f) * inv, (y + 0.5f) * inv}));
        continue;
      }
      for (int x = tx; x < ex; ++x) {
        canvas.blend(x, y, paint.colorAt({(x + 0.5f) * inv, (y + 0.5f) * inv}), 1.f);
      }
    }
  };
  // Every pixel of it on its own.
  auto edge = [&](int tx, int ty, int ex, int ey) {
    for (int y = ty; y < ey; ++y) {
      const Color row = rows ? paint.colorAt({(tx + 0.5f) * inv, (y + 0.5f) * inv}) : Color{};
      for (int x = tx; x < ex; ++x) {
        Vec p{(x + 0.5f) * inv, (y + 0.5f) * inv};
        float cov = coverage(shape.distance(p) * k, soft);
        if (cov > 0.f) canvas.blend(x, y, rows ? row : paint.colorAt(p), cov);
      }
    }
  };
  for (int ty = y0; ty < y1; ty += kTile) {
    for (int tx = x0; tx < x1; tx += kTile) {
      int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
      float dc = shape.distance({(tx + kTile * 0.5f) * inv, (ty + kTile * 0.5f) * inv}) * k;
      if (dc > reach) continue;
      if (dc < -reach) {
        solid(tx, ty, ex, ey);
        continue;
      }
      if constexpr (!kTrueDistance<S>) {
        edge(tx, ty, ex, ey);
      } else {
        for (int qy = ty; qy < ey; qy += kQuarter) {
          for (int qx = tx; qx < ex; qx += kQuarter) {
            int qex = std::min(qx + kQuarter, ex), qey = std::min(qy + kQuarter, ey);
            float dq =
                shape.distance({(qx + kQuarter * 0.5f) * inv, (qy + kQuarter * 0.5f) * inv}) * k;
            if (dq > quarterReach) continue;
            if (dq < -quarterReach) {
              solid(qx, qy, qex, qey);
              continue;
            }
            edge(qx, qy, qex, qey);
          }
        }
      }
    }
  }
}
template <class S>
void fill(Canvas& canvas, const S& shape, Color color, float soft = 1.f) {
  fill(canvas, shape, solid(color), soft);
}

// Regular star or polygon outline points around a centre, first point up.
std::vector<Vec> starPoints(Vec centre, float outer, float inner, int tips, float turn = 0);
std::vector<Vec> regularPoints(Vec centre, float radius, int sides, float turn = 0);
std::vector<Vec> heartPoints(Vec centre, float size);

}  // namespace art::raster
