#pragma once
// Which SDL renderer the desktop window draws with. A GPU keeps the accelerated
// renderer; where OpenGL would only be a CPU rasteriser (llvmpipe, softpipe,
// swrast) or is missing, SDL's software renderer on a plain framebuffer is both
// faster and far smaller, since no GL driver is loaded at all.

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

enum class RendererMode { Auto, Gpu, Software };

// "auto", "gpu" or "software"; false for anything else.
bool parseRendererMode(const std::string& text, RendererMode& out);

// True for the GL_RENDERER text of a rasteriser that runs on the CPU.
bool isCpuRasteriser(const std::string& glRenderer);

struct RendererChoice {
  SDL_Renderer* renderer = nullptr;  // null when none could be made (see why)
  bool software = false;
  std::string why;  // one line for the log: what was chosen and the reason
};

// Creates the window's renderer. Must run before anything else draws to window.
RendererChoice createRenderer(SDL_Window* window, RendererMode mode);

}  // namespace platform
