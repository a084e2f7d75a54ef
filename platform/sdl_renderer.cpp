#include "platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "platform/sdl_renderer_frame.h"

namespace platform {

namespace {

constexpr uint64_t kSigSeed = 0xcbf29ce484222325ull;  // FNV-1a
constexpr float kNoticeFontPx = 44;                   // canvas units
// Canvas units above the bottom edge: under the game-over screen's lowest
// buttons (the share notice shows there), clear of them in every band.
constexpr float kNoticeBottom = 110;
constexpr float kStandingNoticeFontPx = 30;  // canvas units
constexpr float kStandingNoticeTop = 40;     // canvas units below the top edge

}  // namespace

using renderer_detail::channel;
using renderer_detail::sdlError;
using renderer_detail::textureFromSurface;

SdlRenderer::SdlRenderer(eng::Engine& engine, SDL_Renderer* r, bool toWindow)
    : engine_(engine), r_(r), toWindow_(toWindow) {
  // This flag steers the whole class: whether pictures keep textures, whether variants are made
  // and whether a frame target is used. If the query fails, the renderer counts as accelerated.
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::SdlRenderer(eng::Engine& engine, Listing)
    : engine_(engine), r_(nullptr), toWindow_(false), software_(true), listing_(true) {}

SdlRenderer::~SdlRenderer() {
  if (listing_) return;  // it made nothing of SDL's
  dropTextures();
  for (auto& [px, f] : fonts_) TTF_CloseFont(f.font);
}

// One FNV-1a step per byte: xor, then multiply by the 64-bit prime. The result depends on order,
// so two different sprites that swap places in the draw order give another signature.
void SdlRenderer::mix(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) sig_ = (sig_ ^ p[i]) * 0x100000001b3ull;
}

// Which texture a command uses is not hashed, just whether it has one: an address says nothing
// about the content and can be reused. Callers that queue a picture or text therefore mix in its
// name, or its words and size, or a change of content at the same place would go unseen.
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
  dropCached();
  shownSig_ = 0;
  dropLayer();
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
  if (listing_ || SDL_GetRendererOutputSize(r_, &w, &h) != 0) return engine_.display();
  return {w, h};
}

bool SdlRenderer::beginFrame(const eng::Color& bg) {
  // An accelerated window is drawn by way of a texture that keeps the finished frame, since the
  // back buffer's content is undefined after a present; representLast() and readFrame() rely on
  // it. It is remade when the output size changes. If it cannot be made, the frame is drawn
  // straight to the window.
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

// presented_ is reset first, so it stays false for a frame that is skipped, either because drawing
// happens on request or because the signature equals the shown one. Off a window, an equal
// signature does not skip the frame.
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

// Puts the kept frame up again without gathering anything. shownSig_ is 0 before the first frame
// and after dropTextures(), which also drops the target, so then there is nothing to show.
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
    beginCachedFrame(*screen);
    // A screen whose pictures were read from the cache has them all, as a rule.
    if (sideBySideBudget_ > 0 && software_ && !listing_ && cached_.empty() && firstMade_.empty() &&
        engine_.screensOpened() != sideBySideScreen_) {
      sideBySideScreen_ = engine_.screensOpened();
      drawFirstSideBySide(*screen);
    }
    drawScreen(*screen, f);
    drawFocus(*screen, f);
    if (cacheFrame_) endCachedFrame();
    if (engine_.screensOpened() != sourcesScreen_) {
      // A screen's first frame draws most of its pictures at once; their sources
      // go before the frame is shown, as they are seldom wanted again. Sizes that
      // change from frame to frame later keep theirs within the budget.
      sourcesScreen_ = engine_.screensOpened();
      sources_.clear();
      sourceBytes_ = 0;
    }
  }
  drawnAhead_.clear();  // drawn for sprites that turned out to be off screen
  firstMade_.clear();   // made for another size, or for pictures no longer shown
  drawNotice(f);
  if (sig_ == 0) sig_ = 1;  // 0 stands for "no frame shown"
}

void SdlRenderer::run(const Command& c) {
  if (c.rows) {
    runRows(c);
    return;
  }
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

void SdlRenderer::runRows(const Command& c) {
  const std::vector<uint32_t>& rows = *c.rows;
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y), w = static_cast<int>(c.w);
  int from = 0, to = static_cast<int>(std::min<size_t>(rows.size(), static_cast<size_t>(c.h)));
  if (SDL_RenderIsClipEnabled(r_)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(r_, &clip);
    from = std::max(from, clip.y - y);
    to = std::min(to, clip.y + clip.h - y);
  }
  // Opaque rows replace what lies under them, just as copying them would.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  for (int i = from; i < to;) {
    int j = i + 1;
    while (j < to && rows[j] == rows[i]) ++j;
    const uint32_t p = rows[i];
    SDL_SetRenderDrawColor(r_, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, p >> 24);
    const SDL_Rect band{x, y + i, w, j - i};
    SDL_RenderFillRect(r_, &band);
    i = j;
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

bool SdlRenderer::sameBase() const {
  const eng::Color& bg = lastDrawnBackground_;
  return shownSig_ != 0 && !texturesReplaced_ && lastDrawnDisplay_.width == display_.width &&
         lastDrawnDisplay_.height == display_.height && bg.r == background_.r &&
         bg.g == background_.g && bg.b == background_.b && bg.a == background_.a;
}

bool SdlRenderer::changedRects(const std::vector<Drawn>& before, const std::vector<Drawn>& now,
                               size_t count, std::vector<Box>& out) const {
  out.clear();
  // Each command of now takes the first unmatched equal one of before; the
  // matched ones must keep their order, or what covers what has changed.
  std::map<uint64_t, std::vector<size_t>> last;
  for (size_t j = before.size(); j-- > 0;) last[before[j].hash].push_back(j);
  std::vector<bool> matched(before.size(), false);
  std::vector<Box> dirty;
  size_t next = 0;  // matched commands of before come in rising order
  for (size_t i = 0; i < count; ++i) {
    const Drawn& d = now[i];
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
  for (size_t j = 0; j < before.size(); ++j)
    if (!matched[j]) dirty.push_back(before[j].box);
  auto join = [](const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
               std::max(a.y1, b.y1)};
  };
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
        m = join(m, out[k]);
        out.erase(out.begin() + static_cast<long>(k));
        grew = true;
        break;
      }
    }
    out.push_back(m);
  }
  // A rectangle that meets a scaled or turned command takes all of it.
  for (Box& b : out)
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < count; ++i) {
        const Box& c = now[i].box;
        if (now[i].whole && c.meets(b) && join(b, c).area() > b.area()) {
          b = join(b, c);
          grew = true;
        }
      }
    }
  long area = 0;
  for (const Box& b : out) area += b.area();
  constexpr size_t kMaxRects = 12;
  // Most of the frame changed: one whole frame costs less than many pieces.
  return !out.empty() && out.size() <= kMaxRects &&
         area * 2 <= long(display_.width) * display_.height;
}

std::vector<SdlRenderer::Drawn> SdlRenderer::describe() const {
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
    bool whole = c.turned;  // a column's rows clip exactly
    if (c.tex && !whole && !c.rows &&
        software_) {  // copied at another size (in whole pixels, as SDL takes it)
      int tw = 0, th = 0;
      SDL_QueryTexture(c.tex, nullptr, nullptr, &tw, &th);
      whole = static_cast<int>(c.w) != tw || static_cast<int>(c.h) != th;
    }
    drawn.push_back({h, bounds(c), whole});
  }
  return drawn;
}

void SdlRenderer::execute() {
  std::vector<Drawn> drawn = describe();
  const bool base = sameBase();
  size_t same = 0;  // leading commands equal to the last drawn frame's
  if (base)
    while (same < drawn.size() && same < lastDrawn_.size() &&
           drawn[same].hash == lastDrawn_[same].hash)
      ++same;
  std::vector<Box> rects;
  const bool partial = toWindow_ && software_ && partialFrames_ && base &&
                       changedRects(lastDrawn_, drawn, drawn.size(), rects);
  size_t held = layerLength(same, drawn.size());
  // A frame drawn only in its changed rectangles does not stop to draw the
  // whole layer: that waits for a frame drawn whole anyway.
  if (held > 0 && !updateLayer(drawn, held, !partial)) held = 0;
  if (held == 0) layerDrawn_.clear();  // out of step: a texture of it could go unnoticed
  if (partial) {
    // Only the changed rectangles: what lies under the commands (the still
    // layer or the background), then every other command that reaches into
    // them, in order, clipped to them.
    std::vector<SDL_Rect> shown;
    for (const Box& b : rects) {
      const SDL_Rect clip{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      shown.push_back(clip);
      SDL_RenderSetClipRect(r_, &clip);
      if (held > 0) {
        SDL_RenderCopy(r_, layer_, &clip, &clip);
      } else {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, channel(background_.r), channel(background_.g),
                               channel(background_.b), 255);
        SDL_RenderFillRect(r_, &clip);
      }
      for (size_t i = held; i < commands_.size(); ++i)
        if (drawn[i].box.meets(b)) run(commands_[i]);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    presentRects(shown);
  } else {
    if (held > 0)
      SDL_RenderCopy(r_, layer_, nullptr, nullptr);  // every pixel: nothing to clear
    else
      beginFrame(background_);
    for (size_t i = held; i < commands_.size(); ++i) run(commands_[i]);
    endFrame();
  }
  fromLayer_ = held;
  lastSame_ = base ? same : 0;
  lastDrawnFrame_ = engine_.time().frameCount;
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
  float w = s.size.x * std::abs(scale.x) * unit, h = s.size.y * std::abs(scale.y) * unit;
  if (w <= 0 || h <= 0) return;
  const SDL_FPoint c = f.toScreen(ui, o.position());
  if (s.coversScreen) {  // at least as far as the farther edge of the display on each side
    w = std::max(w, 2 * std::max(c.x, f.display.width - c.x));
    h = std::max(h, 2 * std::max(c.y, f.display.height - c.y));
  }
  if (!f.visible(c, 0.75f * (w + h))) return;
  const SDL_Color tint{channel(s.color.r), channel(s.color.g), channel(s.color.b),
                       channel(s.color.a)};
  blit(s.sprite, c, w, h, o.rotation(), scale.x < 0, scale.y < 0, tint);
}

void SdlRenderer::drawParticles(const eng::ParticleBurst& p, const eng::Object& o, bool ui,
                                Frame& f) {
  const eng::Vec3 origin = o.position();
  const float unit = f.unit(ui);
  const eng::Color& c = p.startColor;
  for (const auto& q : p.particles()) {
    // Fades in a straight line over its life: at age 0.3 of 1.2 it keeps 0.75 of the start alpha.
    // A life of 0 or less gives 0, and the particle is skipped.
    const float fade = q.life > 0 ? std::clamp(1.0f - q.age / q.life, 0.0f, 1.0f) : 0.0f;
    const float size = q.size * unit;
    if (fade <= 0 || size <= 0) continue;
    const SDL_FPoint s = f.toScreen(ui, origin + eng::Vec3(q.pos));
    if (!f.visible(s, size)) continue;
    blit(p.sprite, s, size, size, 0, false, false,
         {channel(c.r), channel(c.g), channel(c.b), channel(c.a * fade)});
  }
}

// Replaces a notice that is still up. drawNotice() clears the text once this time is reached,
// which changes the signature and so gets the frame without it drawn.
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
  // At a canvas scale of 0.5 a unit is 1.5 pixels, so margin and band are 6 and the edges 1.5; the
  // lower limits keep the lines at least a pixel wide on small displays.
  const float margin = 4 * unit, band = 4 * unit, edge = std::max(1.0f, unit);
  const float x0 = rect->centre.x - rect->size.x * 0.5f - margin;
  const float y0 = rect->centre.y - rect->size.y * 0.5f - margin;
  const float x1 = rect->centre.x + rect->size.x * 0.5f + margin;
  const float y1 = rect->centre.y + rect->size.y * 0.5f + margin;
  auto frame = [&](float inset, float width, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const float l = x0 + inset, t = y0 + inset, rr = x1 - inset, bb = y1 - inset;
    // Top and bottom run the full width and the sides fit between them. Overlapping corners would
    // be blended twice and show darker where the alpha is 220.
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
  // Canvas y counts up from the centre: at a canvas height of 1920 the edges are at +960 and -960,
  // so the standing notice sits at 920 and this one at -850.
  const float bottom = eng::canvasExtent(f.display).y * 0.5f;
  drawNoticeLine(f, notice_, kNoticeFontPx, -bottom + kNoticeBottom);
}

void SdlRenderer::drawNoticeLine(Frame& f, const std::string& line, float fontPx, float canvasY) {
  // Mixed in because emit() sees the size of the line but not its words: two notices of equal
  // width would look the same to it.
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

}  // namespace platform
