/*
 * Looks pictures up by name in a list built once, on first use, by a linear search that takes the
 * first match. Drawing and measuring both run the entry's draw function while a DrawScale is
 * alive, and canvases made meanwhile take their scale from it. An unmatched name falls through to
 * an empty result.
 */
#include "art/pictures.h"

#include "art/picture_kit.h"

namespace art {

namespace {
const pictures::PictureList& pictureList() {
  static const pictures::PictureList list = [] {
    pictures::PictureList l;
    pictures::addBoardPictures(l);
    pictures::addBreakerPictures(l);
    pictures::addUiPictures(l);
    return l;
  }();
  return list;
}
}  // namespace

const std::vector<std::string>& pictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& entry : pictureList()) n.push_back(entry.first);
    return n;
  }();
  return names;
}

Image drawPicture(const std::string& name, float scale) {
  for (const auto& [entryName, draw] : pictureList()) {
    if (entryName != name) continue;
    raster::DrawScale at(scale);
    return draw();
  }
  return {};
}

PictureSize pictureSize(const std::string& name) {
  for (const auto& [entryName, draw] : pictureList()) {
    if (entryName != name) continue;
    // Drawn on canvases of a pixel or so: the shapes are walked, hardly a pixel filled.
    raster::DrawScale measure(1.f / 4096.f);
    const Image tiny = draw();
    if (tiny.width <= 0) return {};
    // Canvas::toImage() records these sizes in the live DrawScale, so they can be read only after
    // draw().
    return {measure.designWidth(), measure.designHeight()};
  }
  return {};
}

}  // namespace art
