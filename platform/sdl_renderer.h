#pragma once
// The engine's Renderer over an SDL_Renderer: the world (sprites, text labels,
// particle bursts) under the camera, then the UI layer in canvas units, then the
// renderer's own overlay (the short on-screen notice).
//
// Two uses: the desktop window (the frame is drawn into a target texture and
// copied to the window, so a screenshot reads the last frame at any time) and the
// headless software renderer on a surface (the surface is the frame).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlRenderer : public eng::Renderer {
 public:
  // Draws through r (not owned; it must outlive this). With toWindow, every
  // render() ends with a present to the window.
  SdlRenderer(eng::Engine& engine, SDL_Renderer* r, bool toWindow);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Frame loop, render phase: draws the whole frame of screen.
  void render(eng::Screen& screen) override;
  // A frame with no screen: the default background and the overlay only.
  void renderEmpty();
  // Writes the last drawn frame as PNG; false (and a log line) on failure.
  bool screenshot(const std::string& path) override;

  // Shows text in a dark panel near the bottom of the UI for `seconds` of real time.
  void showNotice(const std::string& text, double seconds = 2.0);
  // Output size in pixels (physical pixels on high-DPI displays).
  eng::Display outputSize() const;
  // Drops every texture (the device lost them, or a new one is wanted).
  void dropTextures();

 private:
  struct TextKey {
    std::string text;
    int px;
    uint32_t rgb;
    int wrapPx;
    int align;
    auto tie() const { return std::tie(text, px, rgb, wrapPx, align); }
    bool operator<(const TextKey& o) const { return tie() < o.tie(); }
  };
  struct CachedTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  struct Frame;

  bool beginFrame(const eng::Color& background);
  void endFrame();
  void drawScreen(eng::Screen& screen, Frame& f);
  void drawComponent(const eng::Component& c, const eng::Object& o, bool ui, Frame& f);
  void drawSprite(const eng::SpriteRenderer& s, const eng::Object& o, bool ui, Frame& f);
  void drawText(const eng::TextLabel& t, const eng::Object& o, bool ui, Frame& f);
  void drawParticles(const eng::ParticleBurst& p, const eng::Object& o, bool ui, Frame& f);
  void drawNotice(Frame& f);

  CachedTexture* picture(const std::string& name);
  CachedTexture* text(const std::string& s, int px, const eng::Color& c, int wrapPx, int align);
  CachedTexture* panel(int w, int h, int radius);
  TTF_Font* font(int px);
  void evictText();

  eng::Engine& engine_;
  SDL_Renderer* r_;
  bool toWindow_;
  SDL_Texture* target_ = nullptr;  // the frame, on the desktop
  int targetW_ = 0, targetH_ = 0;
  long frame_ = 0;
  bool drewFrame_ = false;

  std::map<std::string, CachedTexture> pictures_;
  std::set<std::string> missing_;  // pictures already logged as missing
  std::map<TextKey, CachedTexture> texts_;
  std::map<std::tuple<int, int, int>, CachedTexture> panels_;
  std::map<int, TTF_Font*> fonts_;
  std::string fontPath_;
  bool fontFailed_ = false;

  std::string notice_;
  double noticeUntil_ = -1;
};

// The headless renderer: SDL's video driver set to "dummy", no window, a software
// renderer on an ARGB8888 surface of the display size. Null (and a log line) when
// SDL cannot start; the run goes on without a renderer.
class HeadlessVideo {
 public:
  static std::unique_ptr<HeadlessVideo> create(eng::Engine& engine, int width, int height);
  ~HeadlessVideo();
  SdlRenderer& renderer() { return *renderer_; }
  SDL_Surface* surface() { return surface_; }

 private:
  HeadlessVideo() = default;
  eng::Engine* engine_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool ttf_ = false;
};

}  // namespace platform
