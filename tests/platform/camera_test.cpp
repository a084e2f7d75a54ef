// World and canvas units to screen pixels and back, at one display of each
// aspect-ratio band the layouts adapt to, plus where the renderer really draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/render.h"
#include "tests/platform/render_support.h"

namespace {

// Checks the engine's coordinate conversions by taking points out and back and by comparing edges
// with known extents, then measures a rendered frame against them. Every test runs once per row of
// kBands, which pairs a display size with a camera half-height. The first three do arithmetic
// only; the last opens a headless world, finds the drawn pixels and compares their box with the
// one worked out from the picture's own pixels.
struct Band {
  const char* name;
  eng::Display display;
  float halfHeight;  // the camera's half-height the game screens use in that band
};

const Band kBands[] = {
    {"wide", {1536, 2048}, 10},
    {"normal", {1080, 1920}, 9},
    {"tall", {1080, 2160}, 11},
    {"very_tall", {1080, 2340}, 12},
};

class CameraBands : public testing::TestWithParam<Band> {};

TEST_P(CameraBands, WorldRoundTripsThroughScreen) {
  const Band& b = GetParam();
  eng::Camera cam;
  cam.halfHeight = b.halfHeight;
  cam.position = {4.5f, 6.5f, -10};
  // The grid reaches past the view: with a half-height of 12 around 6.5 the top is at 18.5, yet y
  // runs to 19.5, so points off the screen must convert as well.
  for (float x = -8; x <= 16; x += 0.75f)
    for (float y = -6; y <= 20; y += 0.75f) {
      const eng::Vec2 s = eng::worldToScreen(cam, b.display, {x, y, 0});
      const eng::Vec3 w = eng::screenToWorld(cam, b.display, s);
      EXPECT_NEAR(w.x, x, 1e-4f);
      EXPECT_NEAR(w.y, y, 1e-4f);
    }
  for (int px = 0; px <= b.display.width; px += 97)
    for (int py = 0; py <= b.display.height; py += 89) {
      const eng::Vec2 p{float(px), float(py)};
      const eng::Vec2 back =
          eng::worldToScreen(cam, b.display, eng::screenToWorld(cam, b.display, p));
      // About as strict as the world check: 2048 pixels over 20 units make 102.4 pixels per unit,
      // so 1e-4 of a unit is roughly 0.01 pixel.
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}

TEST_P(CameraBands, CameraShowsItsHalfHeightAboveAndBelowItsCentre) {
  const Band& b = GetParam();
  eng::Camera cam;
  cam.halfHeight = b.halfHeight;
  cam.position = {0, 0, -10};
  // Pixel rows count downwards while world y goes up, so row 0 is the top edge, at +halfHeight.
  const eng::Vec3 top = eng::screenToWorld(cam, b.display, {b.display.width * 0.5f, 0});
  const eng::Vec3 bottom =
      eng::screenToWorld(cam, b.display, {b.display.width * 0.5f, float(b.display.height)});
  EXPECT_NEAR(top.y, b.halfHeight, 1e-4f);
  EXPECT_NEAR(bottom.y, -b.halfHeight, 1e-4f);
  const eng::Vec3 right =
      eng::screenToWorld(cam, b.display, {float(b.display.width), b.display.height * 0.5f});
  EXPECT_NEAR(right.x, eng::cameraHalfWidth(cam, b.display), 1e-3f);
}

TEST_P(CameraBands, CanvasRoundTripsAndKeepsTheReferenceAreaVisible) {
  const eng::Display d = GetParam().display;
  // Canvas units count from the centre, so this covers the reference area edge to edge. Scaling
  // 1536x2048 by width alone (1536/1080, about 1.42) would put y = 960 some 1365 pixels from the
  // centre, past the 1024 available.
  for (float x = -540; x <= 540; x += 45)
    for (float y = -960; y <= 960; y += 60) {
      const eng::Vec2 s = eng::canvasToScreen(d, {x, y, 0});
      const eng::Vec3 c = eng::screenToCanvas(d, s);
      EXPECT_NEAR(c.x, x, 1e-2f);
      EXPECT_NEAR(c.y, y, 1e-2f);
      EXPECT_GE(s.x, -1e-3f);
      EXPECT_LE(s.x, d.width + 1e-3f);
      EXPECT_GE(s.y, -1e-3f);
      EXPECT_LE(s.y, d.height + 1e-3f);
    }
  const eng::Vec2 extent = eng::canvasExtent(d);
  EXPECT_GE(extent.x, eng::kCanvasWidth - 1e-2f);
  EXPECT_GE(extent.y, eng::kCanvasHeight - 1e-2f);
}

// The renderer puts a sprite's picture where the conversion says: the box of
// changed pixels matches the picture's visible box mapped to the screen.
TEST_P(CameraBands, RendererDrawsSpritesWhereTheConversionSays) {
  const Band& b = GetParam();
  const std::string name = render_test::opaqueCentrePicture();
  ASSERT_FALSE(name.empty()) << "no picture with an opaque centre";
  const art::Image img = art::drawPicture(name);
  // Starts inside out, so the first visible pixel sets all four sides; the top byte is the alpha.
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.pixels[size_t(y) * img.width + x] >> 24) > 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }

  render_test::HeadlessWorld hw(b.display);
  ASSERT_TRUE(hw.video);
  // Off the origin on both axes and wider than high, so a flipped or swapped axis shows in the
  // box.
  const eng::Vec3 where{2.25f, -1.5f, 0};
  const eng::Vec2 size{3, 2};
  eng::Object* obj = nullptr;
  hw.world.open("Scene", [&](eng::Screen& s) {
    s.camera().halfHeight = b.halfHeight;
    s.camera().background = eng::Color::rgb(255, 0, 255);
    obj = s.createObject("sprite");
    obj->localPosition = where;
    obj->addComponent<eng::SpriteRenderer>(name, size);
  });
  hw.world.step();
  const render_test::Frame f = hw.frame();
  ASSERT_EQ(f.width, b.display.width);
  ASSERT_EQ(f.height, b.display.height);
  int fx0 = f.width, fy0 = f.height, fx1 = -1, fy1 = -1;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (render_test::rgbOf(f.at(x, y)) != 0xff00ffu) {
        fx0 = std::min(fx0, x), fy0 = std::min(fy0, y), fx1 = std::max(fx1, x),
        fy1 = std::max(fy1, y);
      }
  ASSERT_GE(fx1, 0) << "nothing drawn";

  const eng::Camera& cam = hw.world.screen().camera();
  const float ppu = eng::pixelsPerUnit(cam, b.display);
  const eng::Vec2 c = eng::worldToScreen(cam, b.display, where);
  const float w = size.x * ppu, h = size.y * ppu;
  // x1 is the last visible column, so the box ends at x1 + 1. In the wide band 3 units are 307.2
  // pixels; a picture 100 pixels wide and visible from column 10 would start 30.72 pixels in from
  // the sprite's left side.
  const float ex0 = c.x - w / 2 + w * x0 / img.width, ex1 = c.x - w / 2 + w * (x1 + 1) / img.width;
  const float ey0 = c.y - h / 2 + h * y0 / img.height,
              ey1 = c.y - h / 2 + h * (y1 + 1) / img.height;
  const float tol = 3 + w / img.width;  // soft edges and sampling
  EXPECT_NEAR(fx0, ex0, tol);
  EXPECT_NEAR(fx1 + 1, ex1, tol);
  EXPECT_NEAR(fy0, ey0, tol);
  EXPECT_NEAR(fy1 + 1, ey1, tol);
}

INSTANTIATE_TEST_SUITE_P(Bands, CameraBands, testing::ValuesIn(kBands),
                         [](const testing::TestParamInfo<Band>& i) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // and each must be unique.
                           return std::string(i.param.name);
                         });

}  // namespace
