// Arbitrary bytes through the picture cache reader: it never reads past the
// end, never writes outside the destination it was given, and never takes a
// picture larger than a frame of the file's display could show.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/picture_cache.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  auto read = [&](void* p, size_t n) {
    if (n > size - at) return false;
    std::memcpy(p, data + at, n);
    at += n;
    return true;
  };
  const platform::PictureCacheStamp stamp{"fuzz", 64, 64};
  std::vector<uint32_t> pixels;
  size_t pictures = 0;
  platform::PictureCacheReader to;
  to.onPicture = [&](const platform::CachedPictureKey& k, int w, int h) {
    check(!k.name.empty() && w > 0 && h > 0 && int64_t(w) * h <= 4 * 64 * 64);
    pixels.assign(size_t(w) * h, 0);  // exactly w x h: a row past it is caught by the sanitizer
    return platform::PictureTarget{pixels.data(), w};
  };
  to.onPictureDone = [&] { ++pictures; };
  if (platform::readPictureCache(read, stamp, to).empty()) check(at == size);
  return 0;
}
