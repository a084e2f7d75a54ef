/*
 * Picks the SDL renderer for a window and records the reason as a line of text. In Auto mode it
 * first looks for signs that OpenGL would run on the CPU, before any accelerated renderer is
 * created, and then checks the name OpenGL reports once one exists. A rejected or failed GPU
 * attempt falls through to the software renderer, while Gpu mode skips both of these checks.
 */
#include "platform/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool envNamesCpuRasteriser() {
  const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Any non-empty value except "0" counts as a request, even "false".
  if (always && *always && std::string(always) != "0") return true;
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  return gallium && isCpuRasteriser(gallium);
}

bool hasRenderNode() {
  // With the error code, a missing or unreadable directory yields an empty listing instead of an
  // exception, and so counts as no render node.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// Mesa draws through the GPU on X only when the server offers direct rendering.
bool xServerRendersDirect(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // When the window's X display cannot be obtained there is no evidence against the GPU, so the
  // answer stays true and the attempt goes ahead.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  int op = 0, event = 0, error = 0;
  return XQueryExtension(info.info.x11.display, "DRI3", &op, &event, &error) ||
         XQueryExtension(info.info.x11.display, "DRI2", &op, &event, &error);
#else
  (void)window;
  return true;
#endif
}

// Why OpenGL here would run on the CPU; empty when a GPU looks available.
std::string cpuOnlyReason(SDL_Window* window) {
  if (envNamesCpuRasteriser()) return "the environment asks Mesa for a CPU rasteriser";
  const char* driver = SDL_GetCurrentVideoDriver();
  // Render nodes are looked for only under these two drivers; with other video drivers their
  // absence says nothing about the GPU.
  const bool unix = driver && (std::string(driver) == "x11" || std::string(driver) == "wayland");
  if (unix && !hasRenderNode()) return "no GPU render node";
  if (driver && std::string(driver) == "x11" && !xServerRendersDirect(window))
    return "the X server offers no direct rendering";
  return {};
}

// The GL_RENDERER text of an OpenGL renderer; empty for other renderers.
std::string glRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
  const std::string name = info.name;
  // The prefix also matches "opengles" and "opengles2". Other backends have no GL context to ask,
  // so they stop here.
  if (name.rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // glGetString needs a current context, so this relies on being called right after the renderer
  // was created.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = get ? get(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
  // Otherwise SDL backs the window's framebuffer with a GL texture on X11.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

// Matches exactly, including case. On unknown text out keeps its earlier value, so a caller can
// preset a default.
bool parseRendererMode(const std::string& text, RendererMode& out) {
  if (text == "auto")
    out = RendererMode::Auto;
  else if (text == "gpu")
    out = RendererMode::Gpu;
  else if (text == "software")
    out = RendererMode::Software;
  else
    return false;
  return true;
}

// Searches a lower-case copy for the name anywhere in the text, since drivers add details around
// it. Empty text gives false, which lets renderers other than OpenGL pass.
bool isCpuRasteriser(const std::string& glRenderer) {
  std::string lower = glRenderer;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RendererChoice createRenderer(SDL_Window* window, RendererMode mode) {
  RendererChoice c;
  if (mode == RendererMode::Auto) {
    const std::string reason = cpuOnlyReason(window);
    if (!reason.empty()) {
      c.renderer = softwareRenderer(window);
      c.software = true;
      c.why = "Renderer: software (" + reason + ")";
      return c;
    }
  }
  if (mode != RendererMode::Software) {
    c.renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (c.renderer) {
      const std::string gl = glRendererName(c.renderer);
      // An explicit Gpu request accepts whatever accelerated renderer SDL gives, even one that
      // OpenGL names as a CPU rasteriser.
      if (mode == RendererMode::Gpu || !isCpuRasteriser(gl)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(c.renderer, &info);
        c.why = std::string("Renderer: gpu (") + (info.name ? info.name : "?") +
                (gl.empty() ? "" : ", " + gl) + ")";
        return c;
      }
      // SDL allows one renderer per window, so this one must go before the software renderer can
      // be created. The name in gl is a copy and outlives it.
      SDL_DestroyRenderer(c.renderer);
      c.why = "Renderer: software (OpenGL is " + gl + ", a CPU rasteriser)";
    } else {
      // The error text is taken now because the software attempt below may overwrite it.
      c.why = std::string("Renderer: software (no accelerated renderer: ") + SDL_GetError() + ")";
    }
  } else {
    c.why = "Renderer: software (asked for)";
  }
  // Reached when software was asked for, when no accelerated renderer could be created, or when
  // Auto turned one down.
  c.renderer = softwareRenderer(window);
  c.software = true;
  // Total failure replaces the earlier reason; the caller sees it as a null renderer with software
  // still set to true.
  if (!c.renderer) c.why = std::string("No renderer: ") + SDL_GetError();
  return c;
}

}  // namespace platform
