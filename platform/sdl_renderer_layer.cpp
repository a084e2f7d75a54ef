// The still layer of SDL's software renderer: the background and a frame's
// first commands drawn once into a texture of their own, so that a frame that
// keeps changing is one copy of it plus the commands above.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl_renderer.h"
#include "platform/sdl_renderer_frame.h"

namespace platform {

using renderer_detail::channel;
using renderer_detail::sdlError;

void SdlRenderer::setStillLayer(bool on) {
  stillLayer_ = on;
  if (!on) dropLayer();
}

void SdlRenderer::dropLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerW_ = layerH_ = 0;
  layerDrawn_.clear();
}

size_t SdlRenderer::layerLength(size_t same, size_t count) const {
  if (!software_ || !stillLayer_ || layerFailed_ || !sameBase()) return 0;
  // Made once frames keep changing: a still screen needs no second copy of
  // itself (an idle window keeps its memory).
  if (!layer_ && engine_.time().frameCount != lastDrawnFrame_ + 1) return 0;
  // Left out: the commands from the first one that changed both in this frame
  // and in the last (what keeps moving). A one-off change (a brick gone, a label
  // changed) stays in the layer, drawn again there only where it changed.
  return std::min(count, std::max(same, lastSame_));
}

bool SdlRenderer::updateLayer(const std::vector<Drawn>& drawn, size_t n, bool mayDrawWhole) {
  const size_t had = layerDrawn_.size();
  bool below = had > 0 && had <= n;  // what it holds is the start of what it is to hold
  for (size_t i = 0; below && i < had; ++i) below = layerDrawn_[i].hash == drawn[i].hash;
  std::vector<Box> rects;
  const bool inPlaces = !below && had > 0 && changedRects(layerDrawn_, drawn, n, rects);
  if (!below && !inPlaces && !mayDrawWhole) return false;
  if (!layer_ || layerW_ != display_.width || layerH_ != display_.height) {
    dropLayer();
    // The pixels of the frame's own surface, so that a copy is a copy.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // the headless surface's
    if (SDL_Window* w = SDL_RenderGetWindow(r_))
      if (SDL_Surface* s = SDL_GetWindowSurface(w)) format = s->format->format;
    layer_ =
        SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, display_.width, display_.height);
    Uint32 made = 0;
    if (!layer_ || SDL_QueryTexture(layer_, &made, nullptr, nullptr, nullptr) != 0 ||
        made != format) {
      engine_.log().error(layer_ ? "The still layer's texture has another pixel format"
                                 : sdlError("SDL_CreateTexture (still layer)"));
      dropLayer();
      layerFailed_ = true;  // frames are drawn whole, as without it
      return false;
    }
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerW_ = display_.width;
    layerH_ = display_.height;
  }
  SDL_SetRenderTarget(r_, layer_);
  auto under = [&](const SDL_Rect* clip) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, channel(background_.r), channel(background_.g),
                           channel(background_.b), 255);
    SDL_RenderFillRect(r_, clip);
  };
  if (below) {
    for (size_t i = had; i < n; ++i) run(commands_[i]);
  } else if (inPlaces) {
    for (const Box& b : rects) {
      const SDL_Rect clip{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      SDL_RenderSetClipRect(r_, &clip);
      under(&clip);
      for (size_t i = 0; i < n; ++i)
        if (drawn[i].box.meets(b)) run(commands_[i]);
    }
    SDL_RenderSetClipRect(r_, nullptr);
  } else {
    under(nullptr);
    for (size_t i = 0; i < n; ++i) run(commands_[i]);
  }
  SDL_SetRenderTarget(r_, nullptr);
  layerDrawn_.assign(drawn.begin(), drawn.begin() + static_cast<long>(n));
  return true;
}

}  // namespace platform
