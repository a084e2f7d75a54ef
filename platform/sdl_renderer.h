#pragma once
// The engine's Renderer over an SDL_Renderer: the world (sprites, text labels,
// particle bursts) under the camera, then the UI layer in canvas units, then the
// renderer's own overlay (the short on-screen notice).
//
// Two uses: the desktop window (the frame is drawn into a target texture and
// copied to the window, so a screenshot reads the last frame at any time; SDL's
// software renderer draws straight into the window's surface, which keeps the
// last frame itself) and the headless software renderer on a surface (the
// surface is the frame).
//
// A frame is first gathered as a list of draw commands with a signature of
// everything they show; on the window, a frame whose signature equals the last
// presented one is neither drawn nor presented. On SDL's software renderer a
// changed frame is drawn and presented only within the rectangles where its
// commands differ from the last frame's (all of them drawn there, in order),
// the rest of the window keeping the last frame's pixels.
//
// On SDL's software renderer a frame that keeps changing is drawn over its
// still layer: the background and the frame's first commands, up to the first
// one that keeps changing, drawn once into a texture of their own. Commands are
// blended back to front, so that picture is exactly what drawing them again
// gives; a changed frame is one copy of it plus the commands above. When one of
// the layer's commands changes (a brick goes, a label changes) only the
// rectangles where they differ are drawn again in it.
// The layer is made only once frames keep changing (an idle window keeps its
// memory), and on the window made or drawn whole again only on a frame drawn
// whole anyway, so that a frame of a few changed rectangles never waits for it.
//
// Its code, by concern: sdl_renderer.cpp (the frame: gathered, compared, drawn,
// presented; the focus ring and the notice), sdl_renderer_layer.cpp (the still
// layer), sdl_renderer_pictures.cpp (picture
// textures and panels), sdl_renderer_text.cpp (fonts and text labels) and
// sdl_renderer_capture.cpp (frames read back, screenshots, the headless surface).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/pictures.h"
#include "engine/engine.h"
#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Color;
struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class PictureCacheWriter;

class SdlRenderer : public eng::Renderer {
 public:
  // Draws through r (not owned; it must outlive this). With toWindow, every
  // render() ends with a present to the window.
  SdlRenderer(eng::Engine& engine, SDL_Renderer* r, bool toWindow);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Frame loop, render phase: draws the whole frame of screen (unless on demand,
  // or on the window when nothing visible changed).
  void render(eng::Screen& screen) override;
  // True when the last render() or renderEmpty() drew and presented a new frame.
  bool presented() const { return presented_; }
  // How long the last present to the window took (a present that waits for the
  // display takes about one refresh).
  double lastPresentSeconds() const { return presentSeconds_; }
  // Shows the last frame again (the window was uncovered) without drawing it.
  void representLast();
  // The window's pixels were replaced (a new surface after a size change): the
  // next render draws in full even when nothing in the frame changed.
  void forgetShown() { shownSig_ = 0; }
  // Draws the whole frame of screen now.
  void draw(eng::Screen& screen);
  // On demand (headless): frames are drawn only when read, from the current
  // screen, since nobody looks at the others.
  void setDrawOnDemand(bool on) { onDemand_ = on; }
  // Headless: called with the engine's display size before an on-demand frame
  // is drawn at another size; returns the renderer of a surface of that size
  // (this one's textures are dropped first), or null to keep drawing as before.
  void setResizer(std::function<SDL_Renderer*(eng::Display)> fn) { resizer_ = std::move(fn); }
  // A frame with no screen: the default background and the overlay only.
  void renderEmpty();
  // Writes the last drawn frame as PNG; false (and a log line) on failure.
  bool screenshot(const std::string& path) override;
  // The last drawn frame as opaque 0xAARRGGBB pixels, top row first.
  bool readFrame(std::vector<uint32_t>& pixels, int& width, int& height);

  // Shows text in a dark panel near the bottom of the UI for `seconds` of real time.
  void showNotice(const std::string& text, double seconds = 2.0);
  // Real seconds until the frame changes by itself (a notice goes), else infinity.
  double secondsToChange() const;
  // Software window: draw only the changed rectangles (on by default); off, every
  // changed frame is drawn and presented whole.
  void setPartialFrames(bool on) { partialFrames_ = on; }
  // Software renderer: a frame that keeps changing is drawn over its still layer
  // (on by default); off, every frame is drawn from its background up.
  void setStillLayer(bool on);
  // Software renderer: an opaque ready-made backdrop whose every row is one
  // colour is kept as its one-pixel column and drawn row by row, the same
  // pixels (on by default); off, it is kept at its full width.
  void setPictureColumns(bool on) { columns_ = on; }
  // The bytes of the ready-made pictures' textures held now.
  size_t variantBytes() const { return variantBytes_; }
  // The last drawn frame: its signature (equal for frames that show the same),
  // its draw commands, and how many of them came from the still layer.
  uint64_t lastSignature() const { return shownSig_; }
  size_t lastCommandCount() const { return lastDrawn_.size(); }
  size_t lastFromLayer() const { return fromLayer_; }
  // Output size in pixels (physical pixels on high-DPI displays).
  eng::Display outputSize() const;
  // Drops every texture (the device lost them, or a new one is wanted).
  void dropTextures();
  // Software renderer: the first frame of each screen takes the ready-made
  // pictures kept for it in folder by this build (pictureCacheBuild), and
  // keeps them there when it had to draw any (on the engine's file writer).
  // An empty folder or build: nothing is kept (headless runs, tests). The
  // temporary files of writes cut short are cleared from folder first
  // (removeStalePictureCacheTemps).
  void setPictureCache(std::string folder, std::string build);
  // Ready-made software pictures drawn, and taken from the picture cache.
  long picturesDrawn() const { return picturesDrawn_; }
  long picturesFromCache() const { return picturesFromCache_; }
  // Software window, a screen's first frame before the window exists: the
  // ready-made pictures the engine's open screen would show first at the
  // engine's display size, listed without SDL, are drawn on threads of their
  // own while SDL starts (none when they come to more than budgetBytes; their
  // probes always). The renderer that draws
  // that frame takes them (useFirstPictures waits for the threads); what it
  // does not show (another size, a picture gone) is dropped after that frame.
  class FirstPictures;
  static std::shared_ptr<FirstPictures> prepareFirstPictures(eng::Engine& engine,
                                                             size_t budgetBytes);
  void useFirstPictures(const std::shared_ptr<FirstPictures>& ahead);
  // Ready-made pictures taken from those made before the window existed, or
  // side by side.
  long picturesAhead() const { return picturesAhead_; }
  // Software window: the first frame of a screen that has to draw pictures (a
  // first start, a first visit) lists them first and draws them side by side,
  // on two threads beside this one, when they come to budgetBytes at most (0,
  // as unless told: one by one, as the frame comes to them).
  void setFirstFramesSideBySide(size_t budgetBytes) { sideBySideBudget_ = budgetBytes; }
  // The pictures handed to the file writer and not written yet are held to
  // about this many bytes (beyond it, the next picture is made once the writer
  // has caught up); and the most that ever waited there.
  void setPictureCacheBacklog(size_t bytes) { cacheBacklogCap_ = bytes; }
  size_t pictureCacheBacklogPeak() const { return cacheBacklogPeak_; }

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
    bool solid = false;  // every pixel the same colour: drawn as a filled rectangle
    uint32_t color = 0;  // that colour, 0xAARRGGBB
    // Opaque with every row one colour: the texture is its one-pixel column and
    // these are its rows' colours, drawn row by row across the picture's width.
    std::vector<uint32_t> column{};
  };
  // A picture at one drawn size, turn (half degrees) and mirroring.
  // Only the visible window of a picture far larger than the screen.
  struct Crop {
    int x = 0, y = 0, w = 0, h = 0;  // w 0: the whole picture
    auto tie() const { return std::tie(x, y, w, h); }
  };
  struct VariantKey {
    std::string name;
    int w, h, halfDegrees, flips;
    Crop crop;
    auto tie() const {
      return std::tie(name, w, h, halfDegrees, flips, crop.x, crop.y, crop.w, crop.h);
    }
    bool operator<(const VariantKey& o) const { return tie() < o.tie(); }
  };
  struct Frame;
  // One draw call, gathered before anything is drawn.
  struct Command {
    SDL_Texture* tex = nullptr;  // null: a filled rectangle in colour
    float x, y, w, h;
    double angle = 0;
    float pivotX = 0, pivotY = 0;
    bool turned = false;  // drawn through RenderCopyEx (angle, pivot, flip)
    int flip = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    const std::vector<uint32_t>* rows = nullptr;  // a column's rows, filled across w
  };

  // Gathers the frame of screen (or an empty frame) into commands_ and sig_.
  void gather(eng::Screen* screen);
  void execute();
  void run(const Command& c);
  // A column's rows filled across its width (within the clip), each an exact copy.
  void runRows(const Command& c);
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels x0 <= x < x1, y0 <= y < y1
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
  };
  // A drawn command's contents' hash and bounds, for partial frames and the still layer.
  struct Drawn {
    uint64_t hash;
    Box box;
    bool whole;  // scaled or turned: a rectangle that meets it takes all of it, as
                 // clipping such a copy could sample its picture differently
  };
  std::vector<Drawn> describe() const;
  // Where the first `count` commands of now differ from before, as a few
  // rectangles; false when all of it is to be drawn (the order of the kept
  // commands changed, or the rectangles would cover most of the frame).
  bool changedRects(const std::vector<Drawn>& before, const std::vector<Drawn>& now, size_t count,
                    std::vector<Box>& out) const;
  // True when the last drawn frame, its background and size, still lie under
  // this one (textures of it may also have gone).
  bool sameBase() const;
  // How many of this frame's first commands (same of count equal to the last
  // drawn frame's) the still layer is to hold (0: none).
  size_t layerLength(size_t same, size_t count) const;
  // Brings the still layer to the background and the first n commands; false
  // when it could not be made, or would have to be drawn whole and may not.
  bool updateLayer(const std::vector<Drawn>& drawn, size_t n, bool mayDrawWhole);
  void dropLayer();
  // The pixels a command may touch, clamped to the frame.
  Box bounds(const Command& c) const;
  void mix(const void* data, size_t size);
  void mix(const std::string& s) { mix(s.data(), s.size() + 1); }
  template <class T>
  void mixValue(const T& v) {
    mix(&v, sizeof v);
  }
  void emit(const Command& c);

  bool beginFrame(const eng::Color& background);
  void endFrame();
  // Software window: shows only these rectangles of the drawn frame.
  void presentRects(const std::vector<SDL_Rect>& rects);
  void drawScreen(eng::Screen& screen, Frame& f);
  // Draws the named pictures not made yet, in parallel where threads exist.
  void drawAhead(std::vector<std::string> names);
  void drawComponent(const eng::Component& c, const eng::Object& o, bool ui, Frame& f);
  void drawSprite(const eng::SpriteRenderer& s, const eng::Object& o, bool ui, Frame& f);
  void drawText(const eng::TextLabel& t, const eng::Object& o, bool ui, Frame& f);
  void drawParticles(const eng::ParticleBurst& p, const eng::Object& o, bool ui, Frame& f);
  void drawNotice(Frame& f);
  // The keyboard and pad focus highlight, over everything but the notice.
  void drawFocus(eng::Screen& screen, Frame& f);
  void drawNoticeLine(Frame& f, const std::string& line, float fontPx, float canvasY);
  // Draws a picture centred on c (pixels), w x h, turned deg counter-clockwise.
  void blit(const std::string& name, SDL_FPoint c, float w, float h, float deg, bool flipX,
            bool flipY, SDL_Color tint);

  CachedTexture* picture(const std::string& name);
  CachedTexture* softwarePicture(const std::string& name);
  CachedTexture* variant(const std::string& name, int w, int h, int halfDegrees, bool flipX,
                         bool flipY, Crop crop);
  // A variant's pixels from a source drawn near its size.
  // With columns, a backdrop whose every row is one opaque colour comes as its column.
  static art::Image variantImage(const art::Image& source, const VariantKey& key, bool columns);
  // Keeps img as the ready-made variant of key (its texture made).
  CachedTexture* keepVariant(const VariantKey& key, art::Image img);
  // An opaque image's row colours when every row is one colour, else none.
  static std::vector<uint32_t> columnOf(const art::Image& img);
  // Listing only (no SDL): the frame's variants are noted, none is made.
  struct Listing {};
  SdlRenderer(eng::Engine& engine, Listing);
  // What lister (a listing renderer) finds screen's first frame to make that
  // have (when given) has not made or read yet, as jobs (none beyond the budget).
  static std::shared_ptr<FirstPictures> planFirstPictures(SdlRenderer& lister, eng::Screen& screen,
                                                          size_t budgetBytes,
                                                          const SdlRenderer* have);
  void drawFirstSideBySide(eng::Screen& screen);
  SDL_Texture* textureFromImage(const art::Image& img);
  CachedTexture* text(const std::string& s, int px, const eng::Color& c, int wrapPx, int align);
  CachedTexture* panel(int w, int h, int radius);
  TTF_Font* font(int px);
  void evictText();
  void trimVariants();
  // A software source: a picture and its drawing scale step (0 native, -k smaller).
  using SourceKey = std::pair<std::string, int>;
  struct Source {
    art::Image image;
    long lastUsed = 0;
  };
  void trimSources(const SourceKey& keep);
  // The picture cache around a screen's first frame (sdl_renderer_cache.cpp).
  void beginCachedFrame(const eng::Screen& screen);
  void endCachedFrame();
  // A ready-made picture shown on that frame: drawn (its pixels given) or taken from the cache.
  void keepDrawn(const VariantKey& key, art::Image img);
  void keepTaken(const VariantKey& key, const CachedTexture& t);
  CachedTexture* fromCache(const VariantKey& key);
  // Waits for the file writer when the pictures handed to it pile up, before
  // one more is made.
  void holdCacheBacklog();
  void startCacheFile();
  void dropCached();

  eng::Engine& engine_;
  SDL_Renderer* r_;
  std::function<SDL_Renderer*(eng::Display)> resizer_;
  bool toWindow_;
  bool software_ = false;
  bool onDemand_ = false;  // SDL's software renderer: pictures are pre-transformed on the CPU
  SDL_Texture* target_ = nullptr;  // the frame, on the desktop
  int targetW_ = 0, targetH_ = 0;
  long frame_ = 0;  // frames gathered
  long lastEvict_ = 0;
  bool drewFrame_ = false;
  bool presented_ = false;
  double presentSeconds_ = 0;

  std::vector<Command> commands_;
  std::vector<Drawn> lastDrawn_;
  eng::Display lastDrawnDisplay_{};
  eng::Color lastDrawnBackground_{};
  bool partialFrames_ = true;
  bool columns_ = true;
  bool texturesReplaced_ = false;  // a texture of the last frame was destroyed since
  // The still layer (software renderer): the background and the commands of
  // layerDrawn_, kept in step with every drawn frame (empty: out of step).
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  std::vector<Drawn> layerDrawn_;
  bool stillLayer_ = true;
  bool layerFailed_ = false;  // logged once
  size_t fromLayer_ = 0;
  size_t lastSame_ = 0;       // leading commands the last drawn frame kept from the one before
  long lastDrawnFrame_ = -2;  // the engine's frame of the last drawn frame
  eng::Color background_{};
  eng::Display display_{};  // of the frame being gathered
  uint64_t sig_ = 0;
  uint64_t shownSig_ = 0;  // signature of the frame in target_, 0 when none
  size_t variantBytes_ = 0;
  size_t sourceBytes_ = 0;

  std::map<std::string, CachedTexture> pictures_;
  std::map<SourceKey, Source> sources_;  // software renderer
  long sourcesScreen_ = -1;  // the engine's screensOpened() when the sources were last let go
  std::map<std::string, art::Image> drawnAhead_;  // drawn by drawAhead, not yet taken
  std::set<std::string> missing_;                 // pictures already logged as missing
  std::map<TextKey, CachedTexture> texts_;
  std::map<VariantKey, CachedTexture> variants_;
  std::map<std::tuple<int, int, int>, CachedTexture> panels_;
  struct SizedFont {
    TTF_Font* font = nullptr;
    long lastUsed = 0;
  };
  std::vector<char> fontData_;      // the font file, read once; every face reads it
  std::map<int, SizedFont> fonts_;  // by pixel size
  bool fontFailed_ = false;

  std::string cacheFolder_, cacheBuild_;
  long cachedScreen_ = -1;   // the engine's screensOpened() of the last screen looked up
  bool cacheFrame_ = false;  // gathering a screen's first frame with the cache on
  std::string cachePath_;
  std::map<VariantKey, CachedTexture> cached_;    // read from the cache, not yet shown
  std::vector<VariantKey> takenFirst_;            // taken from it before anything had to be drawn
  std::shared_ptr<PictureCacheWriter> cacheOut_;  // the file being written, on the writer
  // Bytes of pictures handed to the writer for that file and not written yet.
  std::shared_ptr<std::atomic<size_t>> cacheBacklog_;
  size_t cacheBacklogCap_ = size_t(1) << 20;
  size_t cacheBacklogPeak_ = 0;
  std::shared_ptr<bool> cacheFailed_ = std::make_shared<bool>(false);  // stop writing
  long picturesDrawn_ = 0, picturesFromCache_ = 0, picturesAhead_ = 0;
  bool listing_ = false;
  size_t sideBySideBudget_ = 0;
  long sideBySideScreen_ = -1;   // the engine's screensOpened() of the last screen looked at
  std::set<VariantKey> listed_;  // listing: the variants the frame asked for
  std::map<VariantKey, art::Image> firstMade_;  // made before the window, for the next frame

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
  // A surface and software renderer of that size in place of the current ones.
  SDL_Renderer* remake(eng::Display d);
  eng::Engine* engine_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool ttf_ = false;
};

}  // namespace platform
