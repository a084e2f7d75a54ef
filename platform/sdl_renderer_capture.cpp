// Reading the drawn frame back (tests, screenshots) and the headless surface.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/screen.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_renderer_frame.h"
#include "platform/session_bus.h"

namespace platform {

using renderer_detail::sdlError;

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
  bool started = false;
  {
    const QuietSessionBus quiet;  // for SDL's start only
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!started) {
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
