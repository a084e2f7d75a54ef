// A part of a picture whose every row is one opaque colour can be had as its
// one-pixel column: exactly the colours of that part's rows, drawn at full width.

#include "platform/image_transform.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A 40 x 30 picture: rows of one colour (a gradient), but for what `odd` spoils.
art::Image gradient(int odd) {
  art::Image img;
  img.width = 40;
  img.height = 30;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels.push_back(0xff000000u | uint32_t(y * 8) << 16 | uint32_t(250 - y * 7) << 8 | 90u);
  if (odd == 1) img.pixels[12 * 40 + 20] = 0xff00ff00u;  // a dot inside the part
  if (odd == 2) img.pixels[12 * 40 + 2] = 0xff00ff00u;   // a dot outside the part
  if (odd == 3)
    for (int x = 0; x < img.width; ++x) img.pixels[14 * 40 + x] = 0x80102030u;  // see-through row
  return img;
}

TEST(ImageTransform, APartOfOneColourRowsComesAsItsColumnWhenAsked) {
  struct Case {
    const char* what;
    int odd;
    bool column;
  } const cases[] = {
      {"a gradient", 0, true},
      {"a dot where the part reads", 1, false},
      {"a dot beyond what the part reads", 2, true},
      {"a see-through row", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const art::Image src = gradient(c.odd);
    // 400 x 300 drawn, a 90 x 160 window of it.
    const art::Image full = platform::scaleRegion(src, 400, 300, 150, 60, 90, 160);
    const art::Image got = platform::scaleRegion(src, 400, 300, 150, 60, 90, 160, true);
    ASSERT_EQ(full.width, 90);
    ASSERT_EQ(full.height, 160);
    if (!c.column) {
      EXPECT_EQ(got.width, full.width);
      EXPECT_EQ(got.pixels, full.pixels);
      continue;
    }
    ASSERT_EQ(got.width, 1);
    ASSERT_EQ(got.height, full.height);
    size_t differ = 0;
    for (int y = 0; y < full.height; ++y)
      for (int x = 0; x < full.width; ++x)
        differ += full.pixels[size_t(y) * full.width + x] != got.pixels[size_t(y)];
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
