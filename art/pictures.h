#pragma once
#include <cstdint>
#include <string>
#include <vector>
namespace art {
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t>
      pixels;  // 0xAARRGGBB, row-major, top row first, straight (non-premultiplied) alpha
};
// Native pixels per world unit (a cell is one unit square, a brick 1.5 × 0.75).
// The board and well frames use half of it: they span their cells plus half a
// cell of border on every side.
inline constexpr int kPicturePixelsPerUnit = 128;
// Every picture name the app may ask for.
const std::vector<std::string>& pictureNames();
// Draws the named picture at its native resolution times scale (each side
// rounded to whole pixels); an unknown name gives an empty image. A picture
// drawn at the size it is shown is as sharp as it can be there and costs only
// those pixels.
Image drawPicture(const std::string& name, float scale = 1.f);
// The native size of the named picture, without drawing its pixels; 0 x 0 for
// an unknown name.
struct PictureSize {
  int width = 0, height = 0;
};
PictureSize pictureSize(const std::string& name);
}  // namespace art
