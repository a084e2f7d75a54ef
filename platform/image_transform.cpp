#include "platform/image_transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

using Premul = std::array<float, 4>;  // a, r*a, g*a, b*a in 0..255

struct PremulImage {
  int w = 0, h = 0;
  std::vector<Premul> px;
  const Premul& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

PremulImage premultiply(const Image& src) {
  PremulImage out{src.width, src.height, std::vector<Premul>(src.pixels.size())};
  for (size_t i = 0; i < src.pixels.size(); ++i) {
    const uint32_t p = src.pixels[i];
    const float a = float(p >> 24), k = a / 255.0f;
    out.px[i] = {a, float((p >> 16) & 0xff) * k, float((p >> 8) & 0xff) * k, float(p & 0xff) * k};
  }
  return out;
}

// Halves the image (2 x 2 box) so bilinear sampling never skips source pixels.
PremulImage halve(const PremulImage& s) {
  PremulImage out{std::max(1, s.w / 2), std::max(1, s.h / 2), {}};
  out.px.resize(static_cast<size_t>(out.w) * out.h);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      Premul sum{};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Premul& p = s.at(std::min(s.w - 1, 2 * x + dx), std::min(s.h - 1, 2 * y + dy));
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      for (int c = 0; c < 4; ++c) out.px[static_cast<size_t>(y) * out.w + x][c] = sum[c] * 0.25f;
    }
  return out;
}

// Bilinear sample at texel coordinates (u, v), texel centres at +0.5; outside is clear.
Premul sample(const PremulImage& s, float u, float v) {
  const float fx = u - 0.5f, fy = v - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  Premul out{};
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int x = x0 + dx, y = y0 + dy;
      if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
      const float k = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
      const Premul& p = s.at(x, y);
      for (int c = 0; c < 4; ++c) out[c] += p[c] * k;
    }
  return out;
}

uint32_t unpremultiply(const Premul& p) {
  if (p[0] < 0.5f) return 0;
  const float k = 255.0f / p[0];
  auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
  return (ch(p[0]) << 24) | (ch(p[1] * k) << 16) | (ch(p[2] * k) << 8) | ch(p[3] * k);
}

}  // namespace

Image transformImage(const Image& src, int w, int h, float deg, bool flipX, bool flipY) {
  if (src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0 ||
      src.pixels.size() < static_cast<size_t>(src.width) * src.height)
    return {};
  PremulImage s = premultiply(src);
  while (s.w >= 2 * w && s.h >= 2 * h && s.w > 1 && s.h > 1) s = halve(s);

  const float rad = deg * 3.14159265f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  const float acs = std::abs(cs) < 1e-6f ? 0 : std::abs(cs), asn = std::abs(sn) < 1e-6f ? 0 : std::abs(sn);
  Image out;
  out.width = std::max(1, static_cast<int>(std::ceil(w * acs + h * asn - 1e-3f)));
  out.height = std::max(1, static_cast<int>(std::ceil(w * asn + h * acs - 1e-3f)));
  // Keep the parity of the drawn size so the centre stays on the same pixel grid.
  if ((out.width - w) % 2) ++out.width;
  if ((out.height - h) % 2) ++out.height;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  const float su = float(s.w) / w, sv = float(s.h) / h;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Screen offset from the centre (y down) turned back into the picture's frame.
      const float ox = x + 0.5f - out.width * 0.5f, oy = out.height * 0.5f - (y + 0.5f);
      float lx = ox * cs + oy * sn, ly = -ox * sn + oy * cs;
      if (flipX) lx = -lx;
      if (flipY) ly = -ly;
      const float u = (lx + w * 0.5f) * su, v = (h * 0.5f - ly) * sv;
      out.pixels[static_cast<size_t>(y) * out.width + x] = unpremultiply(sample(s, u, v));
    }
  return out;
}

}  // namespace platform
