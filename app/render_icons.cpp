// Build-time tool: writes the app's icon, drawn from its own logo picture, at
// each requested size as OUT/NxN/apps/NAME.png (the hicolor theme's layout).
// usage: morvane_render_icons OUT NAME SIZE...

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "art/pictures.h"
#include "platform/image_transform.h"

namespace {

bool writePng(const art::Image& img, const std::string& path) {
  art::Image copy = img;  // SDL wants a mutable buffer
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.data(), copy.width, copy.height,
                                                      32, copy.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: morvane_render_icons OUT NAME SIZE...\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  const art::Image icon = art::drawPicture("logo_icon");
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // Up to twice the drawing: the page's largest icon is the logo scaled up.
    if (size < 8 || size > 2 * icon.width) {
      std::cerr << "morvane_render_icons: bad size " << argv[i] << "\n";
      return 2;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    std::error_code ec;
    std::filesystem::create_directories(out / dim / "apps", ec);
    const std::string path = (out / dim / "apps" / (name + ".png")).string();
    if (!writePng(platform::transformImage(icon, size, size, 0, false, false), path)) {
      std::cerr << "morvane_render_icons: cannot write " << path << ": " << IMG_GetError() << "\n";
      return 1;
    }
  }
  return 0;
}
