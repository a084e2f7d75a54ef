// Text: one font file read once, a face per size, labels laid out in lines and
// kept as textures while they are shown.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_renderer_frame.h"

namespace platform {

namespace {

constexpr int kMaxFontPx = 512;        // larger text is drawn scaled up from this size
constexpr long kTextKeepFrames = 120;  // unused text textures live this long
constexpr size_t kFontSizesKept = 8;   // faces kept open, least recently used goes first

// Splits at '\n', then wraps each paragraph at spaces so no line is wider than
// wrapPx (a single word wider than that keeps a line of its own).
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrapPx) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    const std::string para =
        text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapPx <= 0) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        const std::string word = para.substr(i, sp - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
        if (w > wrapPx && !line.empty()) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The text as the font can draw it: a character the font has no glyph for
// (a name typed in another script, an emoji) and bytes that are not UTF-8 show
// as a question mark, where the font would draw an empty box. Line breaks stay
// for the layout.
std::string drawableText(TTF_Font* font, const std::string& s) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: no overlong form
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80             ? 1
                     : (lead & 0xe0) == 0xc0 ? 2
                     : (lead & 0xf0) == 0xe0 ? 3
                     : (lead & 0xf8) == 0xf0 ? 4
                                             : 0;
    char32_t c = n == 1 ? lead : lead & (0x7f >> n);
    size_t len = 1;
    for (; n > 1 && len < n && i + len < s.size(); ++len) {
      const auto next = static_cast<unsigned char>(s[i + len]);
      if ((next & 0xc0) != 0x80) break;
      c = (c << 6) | (next & 0x3f);
    }
    const bool character =
        n > 0 && len == n && c >= kLeast[n] && c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff);
    if (character && (c == '\n' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))))
      out.append(s, i, len);
    else
      out += '?';
    // A broken sequence counts as one: its lead and the continuation bytes taken.
    i += n == 0 ? 1 : len;
  }
  return out;
}

}  // namespace

using renderer_detail::channel;
using renderer_detail::sdlError;
using renderer_detail::textureFromSurface;

void SdlRenderer::drawText(const eng::TextLabel& t, const eng::Object& o, bool ui, Frame& f) {
  if (t.text.empty() || t.color.a <= 0) return;
  const eng::Vec3 scale = o.lossyScale();
  const float unit = f.unit(ui);
  const float wantPx = t.fontSize * std::abs(scale.y) * unit;
  if (wantPx < 1) return;
  const int px = std::min(kMaxFontPx, static_cast<int>(std::lround(wantPx)));
  const float up =
      wantPx > kMaxFontPx ? wantPx / kMaxFontPx : 1.0f;  // beyond the largest font size
  const float sx = scale.y != 0 ? std::abs(scale.x / scale.y) : 1.0f;
  const int wrapPx =
      t.wrapWidth > 0 ? static_cast<int>(t.wrapWidth * std::abs(scale.x) * unit / (up * sx)) : 0;
  int drawnPx = px;
  CachedTexture* tex = text(t.text, px, t.color, wrapPx, static_cast<int>(t.align));
  if (!tex) return;
  float w = tex->w * up * sx, h = tex->h * up;
  const float limit = t.maxWidth * std::abs(scale.x) * unit;
  if (t.maxWidth > 0 && w > limit && limit > 0) {
    // Too wide for its box: a smaller font size keeps the text sharp; glyphs do
    // not shrink quite in proportion, so whatever is left over is scaled.
    drawnPx = std::max(1, static_cast<int>(std::floor(px * limit / w)));
    CachedTexture* smaller = text(t.text, drawnPx, t.color, wrapPx, static_cast<int>(t.align));
    if (!smaller) return;
    tex = smaller;
    w = tex->w * up * sx;
    h = tex->h * up;
    if (w > limit) {
      h *= limit / w;
      w = limit;
    }
  }
  const SDL_FPoint anchor = f.toScreen(ui, o.position());
  float left = anchor.x - w * 0.5f;
  if (t.align == eng::TextLabel::Align::Left) left = anchor.x;
  if (t.align == eng::TextLabel::Align::Right) left = anchor.x - w;
  const SDL_FRect dst{left, anchor.y - h * 0.5f, w, h};
  if (!f.visible(anchor, w + h)) return;
  const float angle = -o.rotation();
  Command c{tex->tex, dst.x, dst.y, dst.w, dst.h};
  c.a = channel(t.color.a);
  if (std::fmod(angle, 360.0f) != 0.0f) {
    c.turned = true;
    c.angle = angle;
    c.pivotX = anchor.x - dst.x;  // rotate about the anchor
    c.pivotY = h * 0.5f;
  }
  mix(t.text);
  mixValue(drawnPx);
  mixValue(t.color);
  mixValue(wrapPx);
  mixValue(t.align);
  emit(c);
}

// The font file is read into memory once; a face per size (the few sizes in
// use) keeps its own glyph cache, so labels of several sizes in one frame
// neither resize a shared face nor read the file again.
TTF_Font* SdlRenderer::font(int px) {
  if (auto it = fonts_.find(px); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  if (fontFailed_) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    engine_.log().error(std::string("TTF_Init: ") + TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  if (fontData_.empty()) {
    // The desktop's fonts, or the page's cut-down copy of the first.
    for (const char* name :
         {"Comfortaa-Bold.ttf", "MorvaneRounded-Bold.ttf", "DejaVuSans-Bold.ttf"}) {
      const std::string path = eng::resourceDir() + "/fonts/" + name;
      std::ifstream in(path, std::ios::binary);
      fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (!fontData_.empty()) break;
    }
    if (fontData_.empty()) {
      engine_.log().error(std::string("No font in ") + eng::resourceDir() + "/fonts");
      fontFailed_ = true;
      return nullptr;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
  if (!f) {
    engine_.log().error(std::string("TTF_OpenFontRW: ") + TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  while (fonts_.size() >= kFontSizesKept) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  fonts_[px] = SizedFont{f, frame_};
  return f;
}

SdlRenderer::CachedTexture* SdlRenderer::text(const std::string& s, int px, const eng::Color& c,
                                              int wrapPx, int align) {
  const uint32_t rgb =
      (uint32_t(channel(c.r)) << 16) | (uint32_t(channel(c.g)) << 8) | channel(c.b);
  TextKey key{s, px, rgb, wrapPx, align};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (listing_) return nullptr;
  TTF_Font* font = this->font(px);
  if (!font) return nullptr;
  const std::vector<std::string> lines = layoutLines(font, drawableText(font, s), wrapPx);
  const int skip = TTF_FontLineSkip(font);
  const SDL_Color col{Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
  std::vector<SDL_Surface*> rendered;
  int w = 1;
  for (const std::string& line : lines) {
    SDL_Surface* ls = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), col);
    if (ls) w = std::max(w, ls->w);
    rendered.push_back(ls);
  }
  const int h = std::max(1, skip * static_cast<int>(lines.size()));
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* tex = nullptr;
  if (all) {
    SDL_FillRect(all, nullptr, 0);
    for (size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i]) continue;
      const int lw = rendered[i]->w;
      int x = (w - lw) / 2;
      if (align == static_cast<int>(eng::TextLabel::Align::Left)) x = 0;
      if (align == static_cast<int>(eng::TextLabel::Align::Right)) x = w - lw;
      SDL_Rect at{x, static_cast<int>(i) * skip, lw, rendered[i]->h};
      SDL_SetSurfaceBlendMode(rendered[i],
                              SDL_BLENDMODE_NONE);  // lines never overlap: copy, keep alpha
      SDL_BlitSurface(rendered[i], nullptr, all, &at);
    }
    tex = textureFromSurface(r_, all);
    SDL_FreeSurface(all);
  }
  for (SDL_Surface* ls : rendered)
    if (ls) SDL_FreeSurface(ls);
  if (!tex) {
    engine_.log().error(sdlError("Text texture"));
    return nullptr;
  }
  return &(texts_[std::move(key)] = CachedTexture{tex, w, h, frame_});
}

void SdlRenderer::evictText() {
  auto evict = [this](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(texts_);
  evict(variants_);
  variantBytes_ = 0;
  for (auto& [k, t] : variants_) variantBytes_ += size_t(t.w) * t.h * 4;
}

}  // namespace platform
