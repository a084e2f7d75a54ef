#include "platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>
#include <vector>

#include "art/pictures.h"
#include "engine/camera.h"
#include "engine/file_io.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "platform/image_transform.h"

namespace platform {

namespace {

constexpr int kMaxFontPx = 512;        // larger text is drawn scaled up from this size
constexpr long kTextKeepFrames = 120;  // unused text textures live this long
constexpr size_t kFontSizesKept = 8;   // faces kept open, least recently used goes first
// Ready-made software variants beyond this many bytes give way, least recently used first.
constexpr size_t kVariantBudgetBytes = 12u << 20;
// Software sources (pictures drawn near the size they are shown) beyond this give
// way too; one is drawn again when it is wanted again.
constexpr size_t kSourceBudgetBytes = 1u << 20;
// A software source is drawn at the smallest of these steps (2^(k/4) of its
// native size) that is at least the size shown, and never above native: sizes
// that change every frame (a popping piece, particles) share a source, and the
// copy made from it shrinks it by less than a fifth.
constexpr int kScaleStepsPerOctave = 4;
int sourceStep(int w, int h, int nativeW, int nativeH) {
  const double need = std::max(double(w) / std::max(1, nativeW), double(h) / std::max(1, nativeH));
  if (need >= 1) return 0;
  int k = static_cast<int>(std::ceil(std::log2(std::max(need, 1e-4)) * kScaleStepsPerOctave));
  while (std::exp2(double(k) / kScaleStepsPerOctave) < need) ++k;  // rounding of log2
  return std::min(k, 0);
}
float stepScale(int k) {
  return static_cast<float>(std::exp2(double(k) / kScaleStepsPerOctave));
}
// Solid-colour pictures are found on a copy about this many pixels across.
constexpr int kSolidProbePx = 32;
constexpr uint64_t kSigSeed = 0xcbf29ce484222325ull;  // FNV-1a
constexpr float kNoticeFontPx = 44;                   // canvas units
// Canvas units above the bottom edge: under the game-over screen's lowest
// buttons (the share notice shows there), clear of them in every band.
constexpr float kNoticeBottom = 110;
constexpr float kStandingNoticeFontPx = 30;  // canvas units
constexpr float kStandingNoticeTop = 40;     // canvas units below the top edge

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

SDL_Texture* textureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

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

// A rounded rectangle with a soft one-pixel edge, dark and mostly opaque.
SDL_Surface* roundedPanel(int w, int h, int radius) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float cx = std::clamp(x + 0.5f, float(radius), float(w - radius));
      const float cy = std::clamp(y + 0.5f, float(radius), float(h - radius));
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
      const Uint32 a = static_cast<Uint32>(cover * 225.0f);
      px[y * pitch + x] = (a << 24) | 0x00181c28u;
    }
  return s;
}

}  // namespace

struct SdlRenderer::Frame {
  eng::Display display;
  const eng::Camera* camera = nullptr;
  float ppu = 1;          // pixels per world unit
  float canvasScale = 1;  // pixels per canvas unit

  float unit(bool ui) const { return ui ? canvasScale : ppu; }
  SDL_FPoint toScreen(bool ui, eng::Vec3 p) const {
    const eng::Vec2 s =
        ui ? eng::canvasToScreen(display, p) : eng::worldToScreen(*camera, display, p);
    return {s.x, s.y};
  }
  // Rough visibility test of a box of half-extent r around a screen point.
  bool visible(SDL_FPoint c, float r) const {
    return c.x + r >= 0 && c.y + r >= 0 && c.x - r <= display.width && c.y - r <= display.height;
  }
};

SdlRenderer::SdlRenderer(eng::Engine& engine, SDL_Renderer* r, bool toWindow)
    : engine_(engine), r_(r), toWindow_(toWindow) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  dropTextures();
  for (auto& [px, f] : fonts_) TTF_CloseFont(f.font);
}

void SdlRenderer::mix(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) sig_ = (sig_ ^ p[i]) * 0x100000001b3ull;
}

void SdlRenderer::emit(const Command& c) {
  mixValue(c.tex != nullptr);
  mixValue(c.x);
  mixValue(c.y);
  mixValue(c.w);
  mixValue(c.h);
  mixValue(c.angle);
  mixValue(c.pivotX);
  mixValue(c.pivotY);
  mixValue(c.turned);
  mixValue(c.flip);
  const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
  mix(rgba, sizeof rgba);
  commands_.push_back(c);
}

void SdlRenderer::dropTextures() {
  shownSig_ = 0;
  variantBytes_ = 0;
  sourceBytes_ = 0;
  sources_.clear();
  for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.tex);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
  for (auto& [k, t] : panels_) SDL_DestroyTexture(t.tex);
  for (auto& [k, t] : variants_) SDL_DestroyTexture(t.tex);
  variants_.clear();
  pictures_.clear();
  texts_.clear();
  panels_.clear();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  targetW_ = targetH_ = 0;
}

eng::Display SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0) return engine_.display();
  return {w, h};
}

bool SdlRenderer::beginFrame(const eng::Color& bg) {
  if (toWindow_ && !software_) {
    const eng::Display d = outputSize();
    if (!target_ || targetW_ != d.width || targetH_ != d.height) {
      if (target_) SDL_DestroyTexture(target_);
      target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, d.width,
                                  d.height);
      targetW_ = d.width;
      targetH_ = d.height;
      if (!target_) engine_.log().error(sdlError("SDL_CreateTexture (frame)"));
    }
    if (target_) SDL_SetRenderTarget(r_, target_);
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderClear(r_);
  return true;
}

void SdlRenderer::endFrame() {
  drewFrame_ = true;
  if (!toWindow_) {
    SDL_RenderFlush(r_);  // the surface holds the finished frame
    return;
  }
  if (target_) {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderCopy(r_, target_, nullptr, nullptr);
  }
  // The frame's batched draws run first: only the flip itself is timed, so a
  // long frame is not taken for a present that waits for the display.
  SDL_RenderFlush(r_);
  const Uint64 before = SDL_GetPerformanceCounter();
  SDL_RenderPresent(r_);
  presentSeconds_ =
      double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
}

void SdlRenderer::render(eng::Screen& screen) {
  presented_ = false;
  if (onDemand_) return;
  gather(&screen);
  if (toWindow_ && shownSig_ != 0 && sig_ == shownSig_) return;  // nothing changed
  execute();
}

void SdlRenderer::draw(eng::Screen& screen) {
  gather(&screen);
  execute();
}

void SdlRenderer::renderEmpty() {
  presented_ = false;
  gather(nullptr);
  if (toWindow_ && shownSig_ != 0 && sig_ == shownSig_) return;
  execute();
}

void SdlRenderer::representLast() {
  if (!toWindow_ || shownSig_ == 0) return;
  if (target_) {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderCopy(r_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(r_);
}

void SdlRenderer::gather(eng::Screen* screen) {
  static const eng::Camera kDefault{};
  const eng::Camera& camera = screen ? screen->camera() : kDefault;
  ++frame_;
  commands_.clear();
  sig_ = kSigSeed;
  Frame f;
  f.display = outputSize();
  f.camera = &camera;
  f.ppu = eng::pixelsPerUnit(camera, f.display);
  f.canvasScale = eng::canvasScale(f.display);
  background_ = camera.background;
  display_ = f.display;
  mixValue(f.display.width);
  mixValue(f.display.height);
  mixValue(background_);
  if (screen) {
    drawScreen(*screen, f);
    drawFocus(*screen, f);
  }
  drawnAhead_.clear();  // drawn for sprites that turned out to be off screen
  drawNotice(f);
  if (sig_ == 0) sig_ = 1;  // 0 stands for "no frame shown"
}

void SdlRenderer::run(const Command& c) {
  if (!c.tex) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{c.x, c.y, c.w, c.h};
    SDL_RenderFillRectF(r_, &rect);
    return;
  }
  SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(c.tex, c.a);
  const SDL_FRect dst{c.x, c.y, c.w, c.h};
  if (!c.turned) {
    SDL_RenderCopyF(r_, c.tex, nullptr, &dst);
  } else {
    const SDL_FPoint pivot{c.pivotX, c.pivotY};
    SDL_RenderCopyExF(r_, c.tex, nullptr, &dst, c.angle, c.pivotX >= 0 ? &pivot : nullptr,
                      static_cast<SDL_RendererFlip>(c.flip));
  }
}

SdlRenderer::Box SdlRenderer::bounds(const Command& c) const {
  constexpr int kMargin = 2;  // filtering and rounding reach a pixel or so beyond
  float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
  if (c.turned) {  // any turn about the pivot stays within its reach to the far corner
    const float px = c.pivotX >= 0 ? c.x + c.pivotX : c.x + c.w * 0.5f;
    const float py = c.pivotY >= 0 ? c.y + c.pivotY : c.y + c.h * 0.5f;
    const float r = std::hypot(c.w, c.h);
    x0 = px - r, y0 = py - r, x1 = px + r, y1 = py + r;
  }
  auto clampTo = [](float v, int hi) {
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(hi) + 1.0f));
  };
  Box b{clampTo(std::floor(x0), display_.width) - kMargin,
        clampTo(std::floor(y0), display_.height) - kMargin,
        clampTo(std::ceil(x1), display_.width) + kMargin,
        clampTo(std::ceil(y1), display_.height) + kMargin};
  b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
  b.x1 = std::min(b.x1, display_.width), b.y1 = std::min(b.y1, display_.height);
  return b;
}

bool SdlRenderer::changedRects(const std::vector<Drawn>& now, std::vector<Box>& out) const {
  out.clear();
  const eng::Color& bg = lastDrawnBackground_;
  if (shownSig_ == 0 || texturesReplaced_ || lastDrawnDisplay_.width != display_.width ||
      lastDrawnDisplay_.height != display_.height || bg.r != background_.r ||
      bg.g != background_.g || bg.b != background_.b || bg.a != background_.a)
    return false;
  // Each command of this frame takes the first unmatched equal one of the last;
  // the matched ones must keep their order, or what covers what has changed.
  std::map<uint64_t, std::vector<size_t>> last;
  for (size_t j = lastDrawn_.size(); j-- > 0;) last[lastDrawn_[j].hash].push_back(j);
  std::vector<bool> matched(lastDrawn_.size(), false);
  std::vector<Box> dirty;
  size_t next = 0;  // matched commands of the last frame come in rising order
  for (const Drawn& d : now) {
    auto it = last.find(d.hash);
    if (it == last.end() || it->second.empty()) {
      dirty.push_back(d.box);
      continue;
    }
    const size_t j = it->second.back();
    it->second.pop_back();
    if (j < next) return false;
    next = j + 1;
    matched[j] = true;
  }
  for (size_t j = 0; j < lastDrawn_.size(); ++j)
    if (!matched[j]) dirty.push_back(lastDrawn_[j].box);
  // Close rectangles become one: fewer passes over the commands.
  constexpr int kJoin = 16;
  for (const Box& b : dirty) {
    if (b.empty()) continue;
    Box m = b;
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t k = 0; k < out.size(); ++k) {
        const Box wide{m.x0 - kJoin, m.y0 - kJoin, m.x1 + kJoin, m.y1 + kJoin};
        if (!wide.meets(out[k])) continue;
        m = {std::min(m.x0, out[k].x0), std::min(m.y0, out[k].y0), std::max(m.x1, out[k].x1),
             std::max(m.y1, out[k].y1)};
        out.erase(out.begin() + static_cast<long>(k));
        grew = true;
        break;
      }
    }
    out.push_back(m);
  }
  long area = 0;
  for (const Box& b : out) area += b.area();
  constexpr size_t kMaxRects = 12;
  // Most of the frame changed: one whole frame costs less than many pieces.
  return !out.empty() && out.size() <= kMaxRects &&
         area * 2 <= long(display_.width) * display_.height;
}

void SdlRenderer::execute() {
  std::vector<Drawn> drawn;
  drawn.reserve(commands_.size());
  for (const Command& c : commands_) {
    uint64_t h = kSigSeed;
    auto add = [&h](const auto& v) {
      const auto* p = reinterpret_cast<const unsigned char*>(&v);
      for (size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    };
    add(c.tex), add(c.x), add(c.y), add(c.w), add(c.h), add(c.angle), add(c.pivotX);
    add(c.pivotY), add(c.turned), add(c.flip), add(c.r), add(c.g), add(c.b), add(c.a);
    drawn.push_back({h, bounds(c)});
  }
  std::vector<Box> rects;
  if (toWindow_ && software_ && partialFrames_ && changedRects(drawn, rects)) {
    // Only the changed rectangles: the background, then every command that
    // reaches into them, in order, clipped to them.
    std::vector<SDL_Rect> shown;
    for (const Box& b : rects) {
      const SDL_Rect clip{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      shown.push_back(clip);
      SDL_RenderSetClipRect(r_, &clip);
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, channel(background_.r), channel(background_.g),
                             channel(background_.b), 255);
      SDL_RenderFillRect(r_, &clip);
      for (size_t i = 0; i < commands_.size(); ++i)
        if (drawn[i].box.meets(b)) run(commands_[i]);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    presentRects(shown);
  } else {
    beginFrame(background_);
    for (const Command& c : commands_) run(c);
    endFrame();
  }
  lastDrawn_ = std::move(drawn);
  lastDrawnDisplay_ = display_;
  lastDrawnBackground_ = background_;
  texturesReplaced_ = false;
  commands_.clear();
  shownSig_ = sig_;
  presented_ = true;
  if (frame_ - lastEvict_ >= 60) {
    evictText();
    lastEvict_ = frame_;
  }
}

void SdlRenderer::presentRects(const std::vector<SDL_Rect>& rects) {
  drewFrame_ = true;
  SDL_RenderFlush(r_);  // the draws first: only the update is timed
  const Uint64 before = SDL_GetPerformanceCounter();
  SDL_Window* window = SDL_RenderGetWindow(r_);
  if (!window ||
      SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(r_);
  presentSeconds_ =
      double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
}

void SdlRenderer::drawScreen(eng::Screen& screen, Frame& f) {
  struct Item {
    const eng::Component* c;
    const eng::Object* o;
    int order;
    float z;
    size_t index;
  };
  std::vector<Item> world;
  std::vector<Item> ui;
  size_t index = 0;
  screen.forEachObject([&](eng::Object& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    const bool isUi = o.isUi();
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      int order = 0;
      if (auto* s = dynamic_cast<const eng::SpriteRenderer*>(c.get()))
        order = s->sortingOrder;
      else if (auto* t = dynamic_cast<const eng::TextLabel*>(c.get()))
        order = t->sortingOrder;
      else if (auto* p = dynamic_cast<const eng::ParticleBurst*>(c.get()))
        order = p->sortingOrder;
      else
        continue;
      (isUi ? ui : world).push_back({c.get(), &o, order, o.position().z, index++});
    }
  });
  // The world: sorting order, then far before near (the camera looks along +z),
  // then tree order. The UI keeps hierarchy order.
  std::sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  std::vector<std::string> wanted;
  for (const auto* list : {&world, &ui})
    for (const Item& it : *list) {
      const std::string* name = nullptr;
      if (auto* s = dynamic_cast<const eng::SpriteRenderer*>(it.c)) name = &s->sprite;
      if (auto* p = dynamic_cast<const eng::ParticleBurst*>(it.c)) name = &p->sprite;
      if (name && !name->empty() && !pictures_.count(*name) && !missing_.count(*name))
        wanted.push_back(*name);
    }
  if (!software_) drawAhead(wanted);
  // Sorted by order, so the pictures that go over the UI come last.
  const auto overUi = std::find_if(world.begin(), world.end(),
                                   [](const Item& it) { return it.order >= eng::kOverUiOrder; });
  for (auto it = world.begin(); it != overUi; ++it) drawComponent(*it->c, *it->o, false, f);
  for (const Item& it : ui) drawComponent(*it.c, *it.o, true, f);
  for (auto it = overUi; it != world.end(); ++it) drawComponent(*it->c, *it->o, false, f);
}

void SdlRenderer::drawAhead(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  // Pictures are drawn by pure functions, so a frame that needs several new ones
  // (the first frame above all) draws them side by side; two threads at most, as
  // each holds its own drawing canvases.
  if (names.size() < 2 || std::thread::hardware_concurrency() < 2) return;
  std::vector<art::Image> images(names.size());
  std::thread helper([&] {
    for (size_t i = 1; i < names.size(); i += 2) images[i] = art::drawPicture(names[i]);
  });
  for (size_t i = 0; i < names.size(); i += 2) images[i] = art::drawPicture(names[i]);
  helper.join();
  for (size_t i = 0; i < names.size(); ++i) drawnAhead_[names[i]] = std::move(images[i]);
#endif
}

void SdlRenderer::drawComponent(const eng::Component& c, const eng::Object& o, bool ui, Frame& f) {
  if (auto* s = dynamic_cast<const eng::SpriteRenderer*>(&c))
    drawSprite(*s, o, ui, f);
  else if (auto* t = dynamic_cast<const eng::TextLabel*>(&c))
    drawText(*t, o, ui, f);
  else if (auto* p = dynamic_cast<const eng::ParticleBurst*>(&c))
    drawParticles(*p, o, ui, f);
}

void SdlRenderer::drawSprite(const eng::SpriteRenderer& s, const eng::Object& o, bool ui,
                             Frame& f) {
  if (s.sprite.empty() || s.color.a <= 0) return;
  const eng::Vec3 scale = o.lossyScale();
  const float unit = f.unit(ui);
  const float w = s.size.x * std::abs(scale.x) * unit, h = s.size.y * std::abs(scale.y) * unit;
  if (w <= 0 || h <= 0) return;
  const SDL_FPoint c = f.toScreen(ui, o.position());
  if (!f.visible(c, 0.75f * (w + h))) return;
  const SDL_Color tint{channel(s.color.r), channel(s.color.g), channel(s.color.b),
                       channel(s.color.a)};
  blit(s.sprite, c, w, h, o.rotation(), scale.x < 0, scale.y < 0, tint);
}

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

void SdlRenderer::drawParticles(const eng::ParticleBurst& p, const eng::Object& o, bool ui,
                                Frame& f) {
  const eng::Vec3 origin = o.position();
  const float unit = f.unit(ui);
  const eng::Color& c = p.startColor;
  for (const auto& q : p.particles()) {
    const float fade = q.life > 0 ? std::clamp(1.0f - q.age / q.life, 0.0f, 1.0f) : 0.0f;
    const float size = q.size * unit;
    if (fade <= 0 || size <= 0) continue;
    const SDL_FPoint s = f.toScreen(ui, origin + eng::Vec3(q.pos));
    if (!f.visible(s, size)) continue;
    blit(p.sprite, s, size, size, 0, false, false,
         {channel(c.r), channel(c.g), channel(c.b), channel(c.a * fade)});
  }
}

void SdlRenderer::blit(const std::string& name, SDL_FPoint c, float w, float h, float deg,
                       bool flipX, bool flipY, SDL_Color tint) {
  CachedTexture* t = nullptr;
  SDL_FRect dst{};
  const bool turned = std::fmod(deg, 360.0f) != 0.0f;
  if (!turned) {
    // A picture of one colour is a filled rectangle: nothing to scale or blend per texel.
    CachedTexture* p = picture(name);
    if (!p) return;
    if (p->solid) {
      SDL_FRect r{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
      if (software_) {  // the same whole pixels a ready-made variant would cover
        r.w = std::max(1.0f, std::round(w));
        r.h = std::max(1.0f, std::round(h));
        r.x = std::round(c.x - r.w * 0.5f);
        r.y = std::round(c.y - r.h * 0.5f);
      }
      Command cmd{nullptr, r.x, r.y, r.w, r.h};
      auto times = [](uint32_t v, int shift, Uint8 m) {
        return static_cast<uint8_t>((((v >> shift) & 0xffu) * m + 127) / 255);
      };
      cmd.r = times(p->color, 16, tint.r);
      cmd.g = times(p->color, 8, tint.g);
      cmd.b = times(p->color, 0, tint.b);
      cmd.a = times(p->color, 24, tint.a);
      emit(cmd);
      return;
    }
  }
  if (software_) {
    // A ready-made image of exactly the drawn pixels, copied without scaling.
    const int iw = std::max(1, static_cast<int>(std::lround(w))),
              ih = std::max(1, static_cast<int>(std::lround(h)));
    float turn = std::fmod(deg, 360.0f);
    if (turn < 0) turn += 360.0f;
    const int halfDegrees = static_cast<int>(std::lround(turn * 2)) % 720;
    const int x0 = static_cast<int>(std::round(c.x - iw * 0.5f)),
              y0 = static_cast<int>(std::round(c.y - ih * 0.5f));
    const int vx0 = std::max(0, x0), vy0 = std::max(0, y0);
    const int vx1 = std::min(display_.width, x0 + iw), vy1 = std::min(display_.height, y0 + ih);
    const bool huge = double(iw) * ih > 2.0 * display_.width * display_.height;
    if (huge && halfDegrees == 0 && !flipX && !flipY && vx1 > vx0 && vy1 > vy0) {
      // A backdrop larger than the screen: a copy of the visible part only.
      t = variant(name, iw, ih, 0, false, false, {vx0 - x0, vy0 - y0, vx1 - vx0, vy1 - vy0});
      if (!t) return;
      dst = {float(vx0), float(vy0), float(t->w), float(t->h)};
    } else {
      t = variant(name, iw, ih, halfDegrees, flipX, flipY, Crop{});
      if (!t) return;
      dst = {std::round(c.x - t->w * 0.5f), std::round(c.y - t->h * 0.5f), float(t->w),
             float(t->h)};
    }
  } else {
    t = picture(name);
    if (!t) return;
    dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  }
  const int flip =
      software_ ? 0 : (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  Command cmd{t->tex, dst.x, dst.y, dst.w, dst.h};
  cmd.r = tint.r;
  cmd.g = tint.g;
  cmd.b = tint.b;
  cmd.a = tint.a;
  if (!software_ && (flip != 0 || turned)) {
    cmd.turned = true;
    cmd.angle = -deg;  // SDL turns clockwise on screen
    cmd.pivotX = cmd.pivotY = -1;
    cmd.flip = flip;
  }
  mix(name);
  mixValue(deg);  // a software variant is turned and mirrored before it is copied
  mixValue(flipX);
  mixValue(flipY);
  emit(cmd);
}

SdlRenderer::CachedTexture* SdlRenderer::variant(const std::string& name, int w, int h,
                                                 int halfDegrees, bool flipX, bool flipY,
                                                 Crop crop) {
  VariantKey key{name, w, h, halfDegrees, (flipX ? 1 : 0) | (flipY ? 2 : 0), crop};
  if (auto it = variants_.find(key); it != variants_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  CachedTexture* p = picture(name);
  if (!p) return nullptr;
  p->lastUsed = frame_;
  const SourceKey sourceKey{name, sourceStep(w, h, p->w, p->h)};
  auto source = sources_.find(sourceKey);
  if (source == sources_.end()) {
    art::Image drawn = art::drawPicture(name, stepScale(sourceKey.second));
    if (drawn.width <= 0 || drawn.height <= 0) return nullptr;
    sourceBytes_ += drawn.pixels.size() * 4;
    source = sources_.emplace(sourceKey, Source{std::move(drawn), frame_}).first;
  }
  source->second.lastUsed = frame_;
  const art::Image& src = source->second.image;
  const art::Image img = crop.w > 0 ? scaleRegion(src, w, h, crop.x, crop.y, crop.w, crop.h)
                                    : transformImage(src, w, h, halfDegrees * 0.5f, flipX, flipY);
  trimSources(sourceKey);
  SDL_Texture* tex = textureFromImage(img);
  if (!tex) return nullptr;
  variantBytes_ += size_t(img.width) * img.height * 4;
  trimVariants();
  return &(variants_[std::move(key)] = CachedTexture{tex, img.width, img.height, frame_});
}

SDL_Texture* SdlRenderer::textureFromImage(const art::Image& img) {
  if (img.width <= 0 || img.height <= 0 || img.pixels.size() < size_t(img.width) * img.height)
    return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width,
                                         img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFromSurface(r_, s);
  SDL_FreeSurface(s);
  return tex;
}

void SdlRenderer::showNotice(const std::string& text, double seconds) {
  notice_ = text;
  noticeUntil_ = engine_.time().realtimeSinceStartup + seconds;
}

double SdlRenderer::secondsToChange() const {
  if (notice_.empty()) return std::numeric_limits<double>::infinity();
  return std::max(0.0, noticeUntil_ - engine_.time().realtimeSinceStartup);
}

void SdlRenderer::drawFocus(eng::Screen& screen, Frame& f) {
  const auto rect = engine_.focus().highlight(screen);
  if (!rect) return;
  // A bright band between two dark edges shows on every background the app has.
  const float unit = std::max(1.0f, f.canvasScale * 3.0f);  // 3 canvas units
  const float margin = 4 * unit, band = 4 * unit, edge = std::max(1.0f, unit);
  const float x0 = rect->centre.x - rect->size.x * 0.5f - margin;
  const float y0 = rect->centre.y - rect->size.y * 0.5f - margin;
  const float x1 = rect->centre.x + rect->size.x * 0.5f + margin;
  const float y1 = rect->centre.y + rect->size.y * 0.5f + margin;
  auto frame = [&](float inset, float width, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const float l = x0 + inset, t = y0 + inset, rr = x1 - inset, bb = y1 - inset;
    const float bars[4][4] = {{l, t, rr - l, width},
                              {l, bb - width, rr - l, width},
                              {l, t + width, width, bb - t - 2 * width},
                              {rr - width, t + width, width, bb - t - 2 * width}};
    for (const auto& bar : bars) {
      Command c;
      c.x = bar[0];
      c.y = bar[1];
      c.w = bar[2];
      c.h = bar[3];
      c.r = r;
      c.g = g;
      c.b = b;
      c.a = a;
      emit(c);
    }
  };
  frame(-edge, edge, 20, 16, 60, 220);
  frame(0, band, 255, 214, 64, 255);
  frame(band, edge, 20, 16, 60, 220);
}

void SdlRenderer::drawNotice(Frame& f) {
  // The engine's standing notice (progress cannot be stored) stays up while it holds.
  const std::string standing = engine_.notice();
  if (!standing.empty()) {
    const float top = eng::canvasExtent(f.display).y * 0.5f;
    drawNoticeLine(f, standing, kStandingNoticeFontPx, top - kStandingNoticeTop);
  }
  if (notice_.empty()) return;
  if (engine_.time().realtimeSinceStartup >= noticeUntil_) {
    notice_.clear();
    return;
  }
  const float bottom = eng::canvasExtent(f.display).y * 0.5f;
  drawNoticeLine(f, notice_, kNoticeFontPx, -bottom + kNoticeBottom);
}

void SdlRenderer::drawNoticeLine(Frame& f, const std::string& line, float fontPx, float canvasY) {
  mix(line);
  const int px = std::max(8, static_cast<int>(std::lround(fontPx * f.canvasScale)));
  CachedTexture* t =
      text(line, px, eng::Color{1, 1, 1, 1}, 0, static_cast<int>(eng::TextLabel::Align::Center));
  if (!t) return;
  const int pad = px;
  CachedTexture* back = panel(t->w + 2 * pad, t->h + pad, pad / 2 + 4);
  const SDL_FPoint c = f.toScreen(true, {0, canvasY, 0});
  if (back)
    emit({back->tex, c.x - back->w * 0.5f, c.y - back->h * 0.5f, float(back->w), float(back->h)});
  emit({t->tex, c.x - t->w * 0.5f, c.y - t->h * 0.5f, float(t->w), float(t->h)});
}

SdlRenderer::CachedTexture* SdlRenderer::picture(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return &it->second;
  if (missing_.count(name)) return nullptr;
  if (software_) return softwarePicture(name);
  art::Image img;
  if (auto ahead = drawnAhead_.find(name); ahead != drawnAhead_.end()) {
    img = std::move(ahead->second);
    drawnAhead_.erase(ahead);
  } else {
    img = art::drawPicture(name);
  }
  const bool drawn =
      img.width > 0 && img.height > 0 && img.pixels.size() >= size_t(img.width) * img.height;
  if (!drawn) {
    engine_.log().info("No picture named " + name);
    missing_.insert(name);
    return nullptr;
  }
  const bool solid = std::all_of(img.pixels.begin(), img.pixels.end(),
                                 [&](uint32_t p) { return p == img.pixels[0]; });
  SDL_Texture* tex = textureFromImage(img);  // a turned solid picture still needs its texture
  if (!tex) {
    engine_.log().error(sdlError("Picture texture " + name));
    missing_.insert(name);
    return nullptr;
  }
  CachedTexture& c = pictures_[name] = CachedTexture{tex, img.width, img.height, frame_};
  c.solid = solid;
  c.color = img.pixels[0];
  return &c;
}

// The software renderer draws ready-made variants only, each from a source drawn
// near its size, so a picture here is its native size and whether it is one
// colour: no pixels, no texture.
SdlRenderer::CachedTexture* SdlRenderer::softwarePicture(const std::string& name) {
  const art::PictureSize size = art::pictureSize(name);
  art::Image probe;
  if (size.width > 0 && size.height > 0) {
    const float scale =
        std::min(1.0f, float(kSolidProbePx) / float(std::max(size.width, size.height)));
    probe = art::drawPicture(name, scale);
  }
  if (probe.width <= 0 || probe.height <= 0 ||
      probe.pixels.size() < size_t(probe.width) * probe.height) {
    engine_.log().info("No picture named " + name);
    missing_.insert(name);
    return nullptr;
  }
  CachedTexture& c = pictures_[name] = CachedTexture{nullptr, size.width, size.height, frame_};
  c.solid = std::all_of(probe.pixels.begin(), probe.pixels.end(),
                        [&](uint32_t p) { return p == probe.pixels[0]; });
  c.color = probe.pixels[0];
  return &c;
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
    for (const char* name : {"Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf"}) {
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
  TTF_Font* font = this->font(px);
  if (!font) return nullptr;
  const std::vector<std::string> lines = layoutLines(font, s, wrapPx);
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

SdlRenderer::CachedTexture* SdlRenderer::panel(int w, int h, int radius) {
  const auto key = std::make_tuple(w, h, radius);
  if (auto it = panels_.find(key); it != panels_.end()) return &it->second;
  if (panels_.size() > 8) {
    for (auto& [k, t] : panels_) SDL_DestroyTexture(t.tex);
    panels_.clear();
    texturesReplaced_ = true;  // a new texture may take an old one's address
  }
  SDL_Surface* s = roundedPanel(w, h, radius);
  if (!s) return nullptr;
  SDL_Texture* tex = textureFromSurface(r_, s);
  SDL_FreeSurface(s);
  if (!tex) return nullptr;
  return &(panels_[key] = CachedTexture{tex, w, h, frame_});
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

void SdlRenderer::trimSources(const SourceKey& keep) {
  while (sourceBytes_ > kSourceBudgetBytes) {
    auto oldest = sources_.end();
    for (auto it = sources_.begin(); it != sources_.end(); ++it)
      if (it->first != keep &&
          (oldest == sources_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == sources_.end()) return;
    sourceBytes_ -= oldest->second.image.pixels.size() * 4;
    sources_.erase(oldest);
  }
}

void SdlRenderer::trimVariants() {
  while (variantBytes_ > kVariantBudgetBytes) {
    auto oldest = variants_.end();
    for (auto it = variants_.begin(); it != variants_.end(); ++it)
      if (it->second.lastUsed < frame_ &&
          (oldest == variants_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == variants_.end()) return;  // all on this frame: the frame needs them
    variantBytes_ -= size_t(oldest->second.w) * oldest->second.h * 4;
    SDL_DestroyTexture(oldest->second.tex);
    texturesReplaced_ = true;  // it may have been on the last frame
    variants_.erase(oldest);
  }
}

bool SdlRenderer::readFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (onDemand_ && resizer_) {
    const eng::Display want = engine_.display(), have = outputSize();
    if (want.width != have.width || want.height != have.height) {
      dropTextures();  // they belong to the renderer about to go
      if (SDL_Renderer* r = resizer_(want)) r_ = r;
    }
  }
  if (onDemand_) {
    if (eng::Screen* s = engine_.screen())
      draw(*s);
    else
      renderEmpty();
  }
  if (!drewFrame_) renderEmpty();
  const eng::Display d = toWindow_ && target_ ? eng::Display{targetW_, targetH_} : outputSize();
  width = d.width;
  height = d.height;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  if (toWindow_ && target_) SDL_SetRenderTarget(r_, target_);
  const int read =
      SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  if (toWindow_ && target_) SDL_SetRenderTarget(r_, nullptr);
  if (read != 0) {
    engine_.log().error(sdlError("SDL_RenderReadPixels"));
    return false;
  }
  for (uint32_t& p : pixels) p |= 0xff000000u;  // the frame is opaque; a target's alpha may not be
  return true;
}

namespace {
using SavePng = int(SDLCALL*)(SDL_Surface*, SDL_RWops*, int);
// The PNG writer. Only screenshots need it, so the desktop loads the image
// library (and the decoders it links) on the first one, off the start path;
// null, the reason in SDL_GetError, when it is missing.
SavePng savePng() {
#ifdef MORVANE_IMAGE_LIBRARY
  static const SavePng save = []() -> SavePng {
    void* lib = SDL_LoadObject(MORVANE_IMAGE_LIBRARY);
    return lib ? reinterpret_cast<SavePng>(SDL_LoadFunction(lib, "IMG_SavePNG_RW")) : nullptr;
  }();
  return save;
#else
  return &IMG_SavePNG_RW;
#endif
}
}  // namespace

bool SdlRenderer::screenshot(const std::string& path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!readFrame(pixels, w, h)) return false;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    engine_.log().error(sdlError("Screenshot surface"));
    return false;
  }
  // Encoded in memory, then written with every step checked: a file write that
  // fails (a full disk, /dev/full) is an error, not a silent short file.
  std::vector<uint8_t> png(static_cast<size_t>(w) * static_cast<size_t>(h) * 4 +
                           static_cast<size_t>(h) * 8 + 65536);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  const SavePng save = savePng();
  bool ok = rw && save && save(s, rw, 0) == 0;
  if (!ok) engine_.log().error(std::string("IMG_SavePNG ") + path + ": " + IMG_GetError());
  const Sint64 size = rw ? SDL_RWtell(rw) : -1;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (!ok || size <= 0) return false;
  std::string error;
  if (!eng::writeFilePlain(path, png.data(), static_cast<size_t>(size), &error)) {
    engine_.log().error("Screenshot " + path + " could not be written: " + error);
    return false;
  }
  return true;
}

// --- Headless ---------------------------------------------------------------

std::unique_ptr<HeadlessVideo> HeadlessVideo::create(eng::Engine& engine, int width, int height) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine.log().error(sdlError("Headless SDL_Init"));
    return nullptr;
  }
  std::unique_ptr<HeadlessVideo> v(new HeadlessVideo());
  v->engine_ = &engine;
  v->ttf_ = TTF_Init() == 0;
  if (!v->ttf_) engine.log().error(std::string("TTF_Init: ") + TTF_GetError());
  v->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
  if (v->surface_) v->sdl_ = SDL_CreateSoftwareRenderer(v->surface_);
  if (!v->sdl_) {
    engine.log().error(sdlError("Headless renderer"));
    return nullptr;  // the destructor releases what was made
  }
  v->renderer_ = std::make_unique<SdlRenderer>(engine, v->sdl_, false);
  v->renderer_->setDrawOnDemand(true);
  HeadlessVideo* self = v.get();
  v->renderer_->setResizer([self](eng::Display d) { return self->remake(d); });
  engine.setRenderer(v->renderer_.get());
  return v;
}

SDL_Renderer* HeadlessVideo::remake(eng::Display d) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, d.width), std::max(1, d.height), 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    if (surface) SDL_FreeSurface(surface);
    engine_->log().error(sdlError("Headless renderer"));
    return nullptr;
  }
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
  sdl_ = sdl;
  surface_ = surface;
  return sdl_;
}

HeadlessVideo::~HeadlessVideo() {
  if (engine_ && renderer_ && engine_->renderer() == renderer_.get()) engine_->setRenderer(nullptr);
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ttf_) TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
