/*
 * Looks pictures up by name in one list, gathered from three sources on first use and kept for the
 * rest of the process.
 */
#include "platform/pictures.h"

#include "platform/picture_kit.h"

namespace platform {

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

// Searches from the front, so a duplicate name gives the entry added first; an unknown name gives
// a default Image.
Image drawPicture(const std::string& name) {
  for (const auto& [entryName, draw] : pictureList()) {
    if (entryName == name) return draw();
  }
  return {};
}

}  // namespace platform
