/*
 * Implements the distance formulas, paints and pixel storage behind the picture canvas. A shape
 * gives a signed distance and a paint gives a colour at a design point; the fill template turns
 * both into blended pixels. Canvases read their scale from a thread-local DrawScale when
 * constructed, and toImage() writes the design size back to the one then alive. Pixels stay
 * premultiplied floats until toImage() converts them.
 */
#include "art/raster.h"

#include <new>

namespace art::raster {

namespace {
constexpr float kPi = 3.14159265f;
float radians(float degrees) {
  return degrees * kPi / 180.f;
}
}  // namespace

Vec polar(Vec centre, float radius, float degrees) {
  float a = radians(degrees);
  // Sine drives x and negated cosine drives y because y grows downwards: 0 degrees lands above the
  // centre, 90 degrees to its right.
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

Color hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f,
          float(rgb & 0xFF) / 255.f, alpha};
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Paint::gradientAt(Vec p) const {
  if (count == 1) return stops[0];
  // Linear paints project p onto the from-to axis, radial ones take the distance from the centre;
  // both give 0 at from and 1 at to. With three stops at 0, 0.5 and 1, t = 0.75 mixes the last two
  // equally.
  float t = kind == Kind::Linear ? dot(p - from, to - from) * inv : length(p - from) * inv;
  t = std::clamp(t, 0.f, 1.f);
  for (int i = 1; i < count; ++i) {
    if (t <= at[i]) return mix(stops[i - 1], stops[i], (t - at[i - 1]) / (at[i] - at[i - 1]));
  }
  return stops[count - 1];
}

namespace {
Paint gradient(Paint::Kind kind, Vec from, Vec to, std::initializer_list<Color> colors) {
  Paint p;
  p.kind = kind;
  p.from = from;
  p.to = to;
  Vec axis = to - from;
  // The lower bounds keep inv finite when from and to coincide, as they do for a solid paint.
  p.inv = kind == Paint::Kind::Linear ? 1.f / std::max(dot(axis, axis), 1e-6f)
                                      : 1.f / std::max(length(axis), 1e-6f);
  // Colours past the fourth are dropped, and an empty list still counts as one stop, the default
  // opaque black.
  p.count = std::clamp(int(colors.size()), 1, 4);
  int i = 0;
  for (Color c : colors) {
    if (i == p.count) break;
    p.stops[i] = c;
    p.at[i] = p.count == 1 ? 0.f : float(i) / float(p.count - 1);
    ++i;
  }
  return p;
}
}  // namespace

Paint solid(Color c) {
  return gradient(Paint::Kind::Solid, {}, {}, {c});
}
Paint linear(Vec from, Vec to, std::initializer_list<Color> colors) {
  return gradient(Paint::Kind::Linear, from, to, colors);
}
Paint radial(Vec centre, float radius, std::initializer_list<Color> colors) {
  // The rim point lies straight to the right, so the axis length equals the radius.
  return gradient(Paint::Kind::Radial, centre, {centre.x + radius, centre.y}, colors);
}

float Ellipse::distance(Vec p) const {
  Vec q = p - c;
  float k0 = length({q.x / rx, q.y / ry});
  float k1 = length({q.x / (rx * rx), q.y / (ry * ry)});
  // At the centre both k0 and k1 vanish and the quotient would be 0/0, so the depth there is given
  // as the smaller radius.
  if (k1 < 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1.f) / k1;
}

float RoundRect::distance(Vec p) const {
  Vec c{(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
  Vec h{(b.x1 - b.x0) * 0.5f, (b.y1 - b.y0) * 0.5f};
  // Capping the radius at half the shorter side keeps the corner circles from overlapping.
  float rr = std::min({r, h.x, h.y});
  // Taking absolute values folds all four corners into one. q is then measured from that corner's
  // circle centre: positive parts give the distance beyond it, and the larger negative part gives
  // the depth inside.
  Vec q{std::fabs(p.x - c.x) - h.x + rr, std::fabs(p.y - c.y) - h.y + rr};
  Vec outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return length(outside) + std::min(std::max(q.x, q.y), 0.f) - rr;
}

float Capsule::distance(Vec p) const {
  Vec pa = p - a, ba = b - a;
  // h is the nearest position along the segment, clamped to its ends. If a and b coincide the
  // divisor stays nonzero and the capsule acts as a circle.
  float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0.f, 1.f);
  return length(pa - ba * h) - r;
}

Box Capsule::bounds() const {
  return grow({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, r);
}

float Polygon::distance(Vec p) const {
  size_t n = pts.size();
  // Too few points to enclose an area, so every point counts as far outside.
  if (n < 3) return 1e9f;
  float d = dot(p - pts[0], p - pts[0]);
  float sign = 1.f;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec e = pts[j] - pts[i], w = p - pts[i];
    Vec q = w - e * std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.f, 1.f);
    // Squared distances are compared here, leaving a single square root for the end.
    d = std::min(d, dot(q, q));
    // Each edge crossing p's height on one side of p flips the sign, so the winding direction
    // doesn't matter. The half-open test (>= and <) counts a vertex shared by two edges once.
    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d) - round;
}

Box Polygon::bounds() const {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec p : pts) b = unite(b, {p.x, p.y, p.x, p.y});
  return grow(b, round);
}

float HalfPlane::distance(Vec p) const {
  Vec e = b - a, w = p - a;
  // For a = (0, 0), b = (1, 0) and p = (0, 1) the cross product is 1, so the result is -1: below a
  // rightward line is inside.
  return -(e.x * w.y - e.y * w.x) / std::max(length(e), 1e-6f);
}

namespace {
thread_local DrawScale* tScale = nullptr;

int scaled(int design, float scale) {
  // Never below one pixel when scaled: 128 at 1/4096 would round to 0, and pictureSize() would
  // take the empty image for a failure.
  return scale == 1.f ? design : std::max(1, int(std::lround(float(design) * scale)));
}
}  // namespace

std::unique_ptr<float[], Canvas::Free> Canvas::zeroed(size_t count) {
  // Asks for at least one float, since calloc may return null for zero bytes and that would look
  // like a failed allocation.
  auto* p = static_cast<float*>(std::calloc(std::max<size_t>(count, 1), sizeof(float)));
  if (!p) throw std::bad_alloc();
  return std::unique_ptr<float[], Free>(p);
}

// Scales nest: outer_ remembers the previous one and the destructor restores it, so they must end
// in reverse order on the thread that made them.
DrawScale::DrawScale(float scale) : scale_(scale), outer_(tScale) {
  tScale = this;
}

DrawScale::~DrawScale() {
  tScale = outer_;
}

Canvas::Canvas(int width, int height, Kind kind)
    : designW_(width), designH_(height), scale_(tScale ? tScale->scale_ : 1.f), channels_(kind) {
  width_ = scaled(width, scale_);
  height_ = scaled(height, scale_);
  // floats() multiplies width_, height_ and channels_, so all three must be set first.
  rgba_ = zeroed(floats());
}

// The scale comes from like, not from the thread. Members initialise in declaration order, so
// rgba_ must stay declared after the sizes and channels_ that floats() reads.
Canvas::Canvas(const Canvas& like, Kind kind)
    : width_(like.width_),
      height_(like.height_),
      designW_(like.designW_),
      designH_(like.designH_),
      scale_(like.scale_),
      channels_(kind),
      rgba_(zeroed(floats())) {}

Canvas::Canvas(const Canvas& other)
    : width_(other.width_),
      height_(other.height_),
      designW_(other.designW_),
      designH_(other.designH_),
      scale_(other.scale_),
      channels_(other.channels_),
      rgba_(zeroed(floats())) {
  std::copy(other.rgba_.get(), other.rgba_.get() + floats(), rgba_.get());
}

Canvas& Canvas::operator=(const Canvas& other) {
  // The copy is completed before it is moved in, so a failed allocation leaves this canvas
  // unchanged.
  if (this != &other) *this = Canvas(other);
  return *this;
}

namespace {
// One box pass along rows (stride 4) or columns (stride 4 * width).
void boxPass(float* px, int count, int lines, size_t step, size_t lineStep, int radius, int ch) {
  // Results overwrite the canvas in place, so the window has to read from an untouched copy of the
  // line.
  std::vector<float> line(size_t(count) * ch);
  float norm = 1.f / float(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    float* base = &px[size_t(l) * lineStep];
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < ch; ++k) line[size_t(i) * ch + k] = base[size_t(i) * step + k];
    }
    for (int k = 0; k < ch; ++k) {
      float sum = 0.f;
      for (int i = -radius; i <= radius; ++i) {
        sum += line[size_t(std::clamp(i, 0, count - 1)) * ch + k];
      }
      for (int i = 0; i < count; ++i) {
        base[size_t(i) * step + k] = sum * norm;
        int out = std::clamp(i - radius, 0, count - 1),
            in = std::clamp(i + radius + 1, 0, count - 1);
        sum += line[size_t(in) * ch + k] - line[size_t(out) * ch + k];
      }
    }
  }
}
}  // namespace

void Canvas::blur(int radius) {
  if (radius <= 0) return;
  if (scale_ != 1.f) radius = std::max(1, int(std::lround(float(radius) * scale_)));
  for (int pass = 0; pass < 2; ++pass) {
    const size_t ch = size_t(channels_);
    // Rows first, then columns: the second call swaps count with lines and step with lineStep.
    boxPass(rgba_.get(), width_, height_, ch, size_t(width_) * ch, radius, channels_);
    boxPass(rgba_.get(), height_, width_, size_t(width_) * ch, ch, radius, channels_);
  }
}

Image Canvas::toImage() const {
  if (tScale) {
    tScale->designW_ = designW_;
    tScale->designH_ = designH_;
  }
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(size_t(width_) * size_t(height_));
  auto byte = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  if (channels_ == 1) {  // a mask shows as white coverage
    for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = byte(rgba_[i]) << 24 | 0xffffffu;
    return img;
  }
  // Runs of one colour (clear space, flat fills) are converted once.
  float last[4] = {0, 0, 0, 0};
  // Matches the all-zero last, so clear pixels at the start need no conversion.
  uint32_t lastPx = 0;
  for (size_t i = 0; i < img.pixels.size(); ++i) {
    const float* px = &rgba_[i * 4];
    if (px[0] == last[0] && px[1] == last[1] && px[2] == last[2] && px[3] == last[3]) {
      img.pixels[i] = lastPx;
      continue;
    }
    float a = px[3];
    // Divides the premultiplied colour by alpha again; near-zero alpha gives black instead of a
    // huge factor. A stored 0.5 in all four channels becomes 0x80FFFFFF.
    float inv = a > 1e-6f ? 1.f / a : 0.f;
    lastPx = byte(a) << 24 | byte(px[0] * inv) << 16 | byte(px[1] * inv) << 8 | byte(px[2] * inv);
    std::copy(px, px + 4, last);
    img.pixels[i] = lastPx;
  }
  return img;
}

std::vector<Vec> starPoints(Vec centre, float outer, float inner, int tips, float turn) {
  std::vector<Vec> pts;
  for (int i = 0; i < tips * 2; ++i) {
    // Even steps are tips and odd ones notches, 180 / tips degrees apart: five tips give ten
    // points, one every 36 degrees.
    pts.push_back(polar(centre, i % 2 ? inner : outer, turn + 180.f * float(i) / float(tips)));
  }
  return pts;
}

std::vector<Vec> regularPoints(Vec centre, float radius, int sides, float turn) {
  std::vector<Vec> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(polar(centre, radius, turn + 360.f * i / sides));
  return pts;
}

std::vector<Vec> heartPoints(Vec centre, float size) {
  // The classic heart curve spans 32 × 29 units; scale it to the given width.
  std::vector<Vec> pts;
  float k = size / 32.f;
  for (int i = 0; i < 72; ++i) {
    float t = 2.f * kPi * float(i) / 72.f;
    float s = std::sin(t);
    float x = 16.f * s * s * s;
    float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
    // The curve's y runs from about -17 to 12, so adding 2.5 centres it; the subtraction flips it
    // to y down.
    pts.push_back({centre.x + x * k, centre.y - (y + 2.5f) * k});
  }
  return pts;
}

}  // namespace art::raster
