#pragma once
// What the renderer's files share (sdl_renderer.cpp: the frame, gathered,
// compared and presented; sdl_renderer_pictures.cpp: picture and panel
// textures; sdl_renderer_text.cpp: fonts and text; sdl_renderer_capture.cpp:
// reading frames back, screenshots, the headless surface).

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera.h"
#include "platform/sdl_renderer.h"

namespace platform {

namespace renderer_detail {

inline Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

inline SDL_Texture* textureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace renderer_detail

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

}  // namespace platform
