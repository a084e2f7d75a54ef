#include "platform/image_transform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Pixels here are 0xAARRGGBB with the colour premultiplied by alpha, so that
// filtering never pulls the colour of clear pixels into an edge.
uint32_t premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. At alpha 0
  // every channel becomes 0, so the colour of a clear pixel is lost here.
  auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (m((p >> 16) & 0xff) << 16) | (m((p >> 8) & 0xff) << 8) | m(p & 0xff);
}

uint32_t unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  // Avoids a division by zero; a clear pixel has no colour to recover.
  if (a == 0) return 0;
  // Reverses premultiply() with rounding: 100 at alpha 128 was stored as 50 and returns as 12814 /
  // 128 = 100. The cap matters when rounding in a filter leaves a channel slightly above its
  // alpha, since a result over 255 would spill into the next channel.
  auto d = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (d((p >> 16) & 0xff) << 16) | (d((p >> 8) & 0xff) << 8) | d(p & 0xff);
}

// f over every pixel of [from, end) into to; a run of equal pixels (clear space,
// flat colour) is converted once.
template <class F>
void convert(const uint32_t* from, const uint32_t* end, uint32_t* to, F f) {
  if (from == end) return;
  uint32_t in = *from, out = f(in);
  for (; from != end; ++from, ++to) {
    if (*from != in) in = *from, out = f(in);
    *to = out;
  }
}

// Halves the image (2 x 2 box), so filtering a much smaller copy skips no pixel.
art::Image halve(const art::Image& s) {
  art::Image out;
  out.width = std::max(1, s.width / 2);
  out.height = std::max(1, s.height / 2);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* r0 = &s.pixels[static_cast<size_t>(std::min(s.height - 1, 2 * y)) * s.width];
    const uint32_t* r1 =
        &s.pixels[static_cast<size_t>(std::min(s.height - 1, 2 * y + 1)) * s.width];
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(s.width - 1, 2 * x), x1 = std::min(s.width - 1, 2 * x + 1);
      const uint32_t q[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      uint32_t px = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 2;
        for (uint32_t v : q) sum += (v >> shift) & 0xff;
        px |= (sum / 4) << shift;
      }
      out.pixels[static_cast<size_t>(y) * out.width + x] = px;
    }
  }
  return out;
}

// Straight scaling through SDL's own linear stretch.
art::Image stretch(art::Image& src, int w, int h) {
  if (src.width == w && src.height == h) return std::move(src);
  art::Image out;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h, 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.pixels.data(), src.width, src.height, 32,
                                                      src.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s && d) SDL_SoftStretchLinear(s, nullptr, d, nullptr);
  if (s) SDL_FreeSurface(s);
  if (d) SDL_FreeSurface(d);
  return out;
}

// Turned and/or mirrored: bilinear samples of the source, texel centres at +0.5.
art::Image turn(const art::Image& s, int w, int h, float deg, bool flipX, bool flipY) {
  const float rad = deg * 3.14159265f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  if (std::abs(cs) < 1e-6f) cs = 0;
  if (std::abs(sn) < 1e-6f) sn = 0;
  art::Image out;
  out.width = std::max(1, static_cast<int>(std::ceil(w * std::abs(cs) + h * std::abs(sn) - 1e-3f)));
  out.height =
      std::max(1, static_cast<int>(std::ceil(w * std::abs(sn) + h * std::abs(cs) - 1e-3f)));
  // Keep the parity of the drawn size so the centre stays on the same pixel grid.
  if ((out.width - w) % 2) ++out.width;
  if ((out.height - h) % 2) ++out.height;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  const float su = float(s.width) / w, sv = float(s.height) / h;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Screen offset from the centre (y down) turned back into the picture's frame.
      const float ox = x + 0.5f - out.width * 0.5f, oy = out.height * 0.5f - (y + 0.5f);
      float lx = ox * cs + oy * sn, ly = -ox * sn + oy * cs;
      if (flipX) lx = -lx;
      if (flipY) ly = -ly;
      const float fx = (lx + w * 0.5f) * su - 0.5f, fy = (h * 0.5f - ly) * sv - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      if (x0 < -1 || y0 < -1 || x0 >= s.width || y0 >= s.height) continue;
      const float tx = fx - x0, ty = fy - y0;
      float acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = x0 + dx, sy = y0 + dy;
          if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height) continue;
          const float k = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
          const uint32_t p = s.pixels[static_cast<size_t>(sy) * s.width + sx];
          acc[0] += k * float(p >> 24);
          acc[1] += k * float((p >> 16) & 0xff);
          acc[2] += k * float((p >> 8) & 0xff);
          acc[3] += k * float(p & 0xff);
        }
      uint32_t px = 0;
      for (int c = 0; c < 4; ++c)
        px = (px << 8) | static_cast<uint32_t>(std::min(255.0f, acc[c] + 0.5f));
      out.pixels[static_cast<size_t>(y) * out.width + x] = px;
    }
  return out;
}

// Bilinear samples of the premultiplied source with edges clamped, as a straight
// stretch samples it, over one window of the w x h result, in straight alpha.
// The columns' taps are worked out once; where the four taps are two equal pairs
// (a backdrop's gradient) a pixel is the vertical mix alone, and repeats of it
// are copied; a row between two source rows of one colour each is one colour.
art::Image region(const art::Image& s, int w, int h, int cx, int cy, int cw, int ch, bool column) {
  art::Image out;
  const float su = float(s.width) / w, sv = float(s.height) / h;
  struct Column {
    int x0, x1;
    float tx;
  };
  std::vector<Column> columns(static_cast<size_t>(cw));
  for (int x = 0; x < cw; ++x) {
    const float fx = std::clamp((cx + x + 0.5f) * su - 0.5f, 0.0f, float(s.width - 1));
    const int x0 = static_cast<int>(fx);
    columns[size_t(x)] = {x0, std::min(s.width - 1, x0 + 1), fx - x0};
  }
  // Source rows of one colour over every tap the window reads.
  const int tapFrom = columns.front().x0, tapTo = columns.back().x1;
  std::vector<char> flatRow(static_cast<size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* r = &s.pixels[size_t(y) * s.width];
    flatRow[size_t(y)] =
        std::all_of(r + tapFrom, r + tapTo + 1, [&](uint32_t p) { return p == r[tapFrom]; });
  }
  auto vertical = [](uint32_t top, uint32_t bottom, float ty) {
    uint32_t px = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
      const float acc =
          0.5f + (1 - ty) * float((top >> shift) & 0xff) + ty * float((bottom >> shift) & 0xff);
      px |= static_cast<uint32_t>(std::min(255.0f, acc)) << shift;
    }
    return unpremultiply(px);
  };
  struct Taps {
    int y0, y1;
    float ty;
  };
  auto tapsOf = [&](int y) {
    const float fy = std::clamp((cy + y + 0.5f) * sv - 0.5f, 0.0f, float(s.height - 1));
    const int y0 = static_cast<int>(fy);
    return Taps{y0, std::min(s.height - 1, y0 + 1), fy - y0};
  };
  if (column) {  // every row one opaque colour: the column alone
    out.width = 1;
    out.height = ch;
    out.pixels.assign(static_cast<size_t>(ch), 0);
    bool flat = true;
    for (int y = 0; y < ch && flat; ++y) {
      const Taps t = tapsOf(y);
      flat = flatRow[size_t(t.y0)] && flatRow[size_t(t.y1)];
      if (flat)
        out.pixels[size_t(y)] = vertical(s.pixels[size_t(t.y0) * s.width + tapFrom],
                                         s.pixels[size_t(t.y1) * s.width + tapFrom], t.ty);
      flat = flat && (out.pixels[size_t(y)] >> 24) == 0xffu;
    }
    if (flat) return out;
  }
  out.width = cw;
  out.height = ch;
  out.pixels.assign(static_cast<size_t>(cw) * ch, 0);
  for (int y = 0; y < ch; ++y) {
    const auto [y0, y1, ty] = tapsOf(y);
    const uint32_t* r0 = &s.pixels[size_t(y0) * s.width];
    const uint32_t* r1 = &s.pixels[size_t(y1) * s.width];
    uint32_t* dst = &out.pixels[size_t(y) * cw];
    if (flatRow[size_t(y0)] && flatRow[size_t(y1)]) {
      std::fill(dst, dst + cw, vertical(r0[tapFrom], r1[tapFrom], ty));
      continue;
    }
    bool havePair = false;
    uint32_t pairTop = 0, pairBottom = 0, pairPx = 0;
    uint32_t lastPre = 0, lastPx = 0;  // the last mixed pixel, and it in straight alpha
    for (int x = 0; x < cw; ++x) {
      const Column& c = columns[size_t(x)];
      const uint32_t q[4] = {r0[c.x0], r0[c.x1], r1[c.x0], r1[c.x1]};
      if (q[0] == q[1] && q[2] == q[3]) {
        if (!havePair || q[0] != pairTop || q[2] != pairBottom) {
          havePair = true;
          pairTop = q[0];
          pairBottom = q[2];
          pairPx = vertical(q[0], q[2], ty);
        }
        dst[x] = pairPx;
        continue;
      }
      const float tx = c.tx;
      const float k[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      uint32_t px = 0;
      for (int shift = 24; shift >= 0; shift -= 8) {
        float acc = 0.5f;
        for (int i = 0; i < 4; ++i) acc += k[i] * float((q[i] >> shift) & 0xff);
        px |= static_cast<uint32_t>(std::min(255.0f, acc)) << shift;
      }
      if (px != lastPre) lastPre = px, lastPx = unpremultiply(px);
      dst[x] = lastPx;
    }
  }
  return out;
}

art::Image premultiplied(const art::Image& src) {
  art::Image p;
  p.width = src.width;
  p.height = src.height;
  p.pixels.resize(static_cast<size_t>(src.width) * src.height);
  convert(src.pixels.data(), src.pixels.data() + p.pixels.size(), p.pixels.data(), premultiply);
  return p;
}

}  // namespace

art::Image scaleRegion(const art::Image& src, int w, int h, int cx, int cy, int cw, int ch,
                       bool columnIfFlat) {
  if (src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0 || cw <= 0 || ch <= 0 ||
      src.pixels.size() < static_cast<size_t>(src.width) * src.height)
    return {};
  art::Image p = premultiplied(src);
  while (p.width >= 2 * w && p.height >= 2 * h && p.width > 1 && p.height > 1) p = halve(p);
  return region(p, w, h, cx, cy, cw, ch, columnIfFlat);
}

art::Image transformImage(const art::Image& src, int w, int h, float deg, bool flipX, bool flipY) {
  if (src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0 ||
      src.pixels.size() < static_cast<size_t>(src.width) * src.height)
    return {};
  art::Image p = premultiplied(src);
  while (p.width >= 2 * w && p.height >= 2 * h && p.width > 1 && p.height > 1) p = halve(p);
  art::Image out = (std::fmod(deg, 360.0f) == 0.0f && !flipX && !flipY)
                       ? stretch(p, w, h)
                       : turn(p, w, h, deg, flipX, flipY);
  convert(out.pixels.data(), out.pixels.data() + out.pixels.size(), out.pixels.data(),
          unpremultiply);
  return out;
}

}  // namespace platform
