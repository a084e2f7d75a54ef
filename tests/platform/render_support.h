#pragma once
// Shared by the renderer tests: a headless engine with the software renderer,
// and small pixel helpers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/pictures.h"
#include "platform/sdl_renderer.h"
#include "tests/support/test_host.h"

namespace render_test {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> px;  // 0xAARRGGBB
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
};

struct HeadlessWorld {
  explicit HeadlessWorld(eng::Display d = {540, 960}) : world({}, d) {
    video = platform::HeadlessVideo::create(*world.engine, d.width, d.height);
  }
  Frame frame() {
    Frame f;
    if (video) video->renderer().readFrame(f.px, f.width, f.height);
    return f;
  }
  testing_support::TestWorld world;
  std::unique_ptr<platform::HeadlessVideo> video;
};

// The first picture whose centre pixel is fully opaque (so overlaps can be told apart).
inline std::string opaqueCentrePicture(size_t skip = 0) {
  for (const std::string& name : art::pictureNames()) {
    const art::Image img = art::drawPicture(name);
    if (img.width < 4 || img.height < 4) continue;
    const uint32_t c = img.pixels[static_cast<size_t>(img.height / 2) * img.width + img.width / 2];
    if ((c >> 24) == 0xff && skip-- == 0) return name;
  }
  return {};
}

inline uint32_t rgbOf(uint32_t argb) {
  return argb & 0xffffffu;
}

}  // namespace render_test
