/*
 * Writes a screen's pictures to a checksummed file and reads them back, refusing a file that does
 * not fit. The writer needs begin first, then picture and probe in any order, then finish, which
 * renames the temporary file into place. What put writes is also mixed into sum_, and
 * readPictureCache builds its own sum through take, so a change to the order or size of the pieces
 * on one side must be made on the other. The reader hands entries to its callbacks before the
 * checksum is known. Numbers are stored in the machine's own byte order.
 */
#include "platform/picture_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

constexpr char kMagic[8] = {'M', 'V', 'P', 'I', 'C', 'S', '0', '1'};
constexpr uint8_t kProbeTag = 'P', kPictureTag = 'V', kEndTag = 'E';
constexpr size_t kMaxName = 128;
constexpr size_t kMaxBuild = 256;
constexpr int kMaxSide = 16384;
constexpr size_t kMaxEntries = 4096;

// The checksum: four lanes of 64-bit words, so reading it back costs little
// beside the copy. Writer and reader feed it the same pieces in the same order.
uint64_t mixIn(uint64_t sum, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  constexpr uint64_t kMul = 0x9e3779b97f4a7c15ull;
  uint64_t lane[4] = {sum, sum ^ 0x243f6a8885a308d3ull, sum ^ 0x13198a2e03707344ull,
                      sum ^ 0xa4093822299f31d0ull};
  size_t i = 0;
  // Whole blocks of 32 bytes go through the lanes, the rest byte by byte: a 40-byte piece takes
  // one block and 8 single bytes. The size is mixed in as well, so 32 bytes followed by 8 in a
  // second call do not count as the same piece.
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = (lane[k] ^ w) * kMul;
      lane[k] ^= lane[k] >> 29;
    }
  uint64_t h = size * kMul;
  for (int k = 0; k < 4; ++k) h = (h ^ lane[k]) * kMul, h ^= h >> 31;
  for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h ^ (h >> 33);
}

// Lets through neither '/' nor '.', so a name that passes stays a single component inside its
// folder. Both pictureCachePath and writerTempName rely on it.
bool plainName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  return true;
}

constexpr char kTempMark[] = ".tmp.";
constexpr size_t kTempSuffix = 6;  // the XXXXXX mkostemp fills in

// "pictures-SCREEN.cache.tmp.XXXXXX", as PictureCacheWriter names its temporary file.
bool writerTempName(const std::string& name) {
  static const std::string kHead = "pictures-", kTail = std::string(".cache") + kTempMark;
  // Turning short names away first keeps the subtractions below from wrapping and leaves at least
  // one character for the screen. For pictures-menu.cache.tmp.Ab3xYz, 30 characters long, tail is
  // 30 - 6 - 11 = 13 and the screen is the 4 characters from 9.
  if (name.size() <= kHead.size() + kTail.size() + kTempSuffix || name.rfind(kHead, 0) != 0)
    return false;
  const size_t tail = name.size() - kTempSuffix - kTail.size();
  if (name.compare(tail, kTail.size(), kTail) != 0 ||
      !plainName(name.substr(kHead.size(), tail - kHead.size())))
    return false;
  for (size_t i = name.size() - kTempSuffix; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

int removeStalePictureCacheTemps(const std::string& folder, int64_t olderThanSeconds) {
  if (folder.empty()) return 0;
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return 0;
  // Listed and removed through the folder opened once: a folder swapped for a
  // link meanwhile is never followed.
  const int listFd = ::dup(dirFd);
  // fdopendir takes over listFd and closedir closes it, so a duplicate is used and dirFd stays
  // open for fstatat and unlinkat.
  DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!dir) {
    if (listFd >= 0) ::close(listFd);
    ::close(dirFd);
    return 0;
  }
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (!writerTempName(name)) continue;
    // Age runs from the last write: with a limit of 60, a file written 30 s ago stays and one
    // written 90 s ago goes. A time in the future gives a negative age, so that file stays too.
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || now - static_cast<int64_t>(st.st_mtime) < olderThanSeconds)
      continue;
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  ::close(dirFd);
  return removed;
}

std::string pictureCacheBuild(const std::string& build) {
#if defined(__linux__)
  struct stat st {};
  if (build.empty() || ::stat("/proc/self/exe", &st) != 0) return {};
  // An id of dev, a size of 1000 and a time of 50 s and 7 ns give "dev 1000 50.7". The reader
  // compares the text for equality, so the nanoseconds need no padding.
  return build + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
#else
  return {};
#endif
}

std::string pictureCachePath(const std::string& folder, const std::string& screen) {
  if (folder.empty() || !plainName(screen)) return {};
  return folder + "/pictures-" + screen + ".cache";
}

std::string userPictureCacheFolder() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/')
    return std::string(x) + "/morvane";
  if (const char* h = std::getenv("HOME"); h && *h == '/')
    return std::string(h) + "/.cache/morvane";
  return {};
}

PictureCacheWriter::~PictureCacheWriter() {
  // finish() clears file_, so this runs for a file begun but not finished, and leaves the one at
  // path_ alone.
  if (file_) {
    std::fclose(file_);
    std::remove(temp_.c_str());
  }
}

void PictureCacheWriter::put(const void* data, size_t size) {
  if (!file_) return;
  sum_ = mixIn(sum_, data, size);
  // The first failure is the one kept; later pieces still go through, and finish() then drops the
  // file.
  if (std::fwrite(data, 1, size, file_) != size && error_.empty())
    error_ = std::string("cannot be written: ") + std::strerror(errno);
}

void PictureCacheWriter::putName(const std::string& s) {
  const auto n = static_cast<uint16_t>(std::min(s.size(), kMaxName));
  putValue(n);
  put(s.data(), n);
}

void PictureCacheWriter::begin(const PictureCacheStamp& stamp) {
  const size_t slash = path_.rfind('/');
  // For /a/b/pictures-x.cache this makes /a, then /a/b. Results are ignored: a folder already
  // there fails harmlessly, and one that could not be made shows when mkostemp fails.
  if (slash != std::string::npos && slash > 0) {
    // The folder and its parents (the cache folder may not exist yet), for the user alone.
    for (size_t at = path_.find('/', 1); at != std::string::npos && at <= slash;
         at = path_.find('/', at + 1))
      ::mkdir(path_.substr(0, at).c_str(), 0700);
  }
  // A fresh file of a unique name (made exclusively, so no link is followed):
  // two copies of the game writing the same screen never meet.
  std::string name = path_ + kTempMark + std::string(kTempSuffix, 'X');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) temp_ = name;
  if (fd < 0 || !(file_ = ::fdopen(fd, "wb"))) {
    if (fd >= 0) ::close(fd), std::remove(temp_.c_str());
    error_ = std::string("cannot be made: ") + std::strerror(errno);
    return;
  }
  put(kMagic, sizeof kMagic);
  const std::string build = stamp.build.substr(0, kMaxBuild);
  putValue(static_cast<uint16_t>(build.size()));
  put(build.data(), build.size());
  const int32_t display[] = {stamp.displayW, stamp.displayH};
  put(display, sizeof display);
}

void PictureCacheWriter::picture(const CachedPictureKey& key, int w, int h,
                                 const uint32_t* pixels) {
  // A size out of range is skipped without an error, before its tag is written, so no half entry
  // is left behind.
  if (!file_ || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
  putValue(kPictureTag);
  putName(key.name);
  const int32_t fields[] = {key.w,     key.h,     key.halfDegrees, key.flips, key.cropX,
                            key.cropY, key.cropW, key.cropH,       w,         h};
  put(fields, sizeof fields);
  for (int y = 0; y < h; ++y) put(pixels + size_t(y) * w, size_t(w) * 4);
}

void PictureCacheWriter::probe(const CachedProbe& p) {
  if (!file_) return;
  putValue(kProbeTag);
  putName(p.name);
  const int32_t size[] = {p.w, p.h};
  put(size, sizeof size);
  putValue(uint8_t(p.solid ? 1 : 0));
  putValue(p.color);
}

std::string PictureCacheWriter::finish() {
  if (!file_) return error_.empty() ? "was never begun" : error_;
  putValue(kEndTag);
  // The end tag is in the sum but the sum itself is not, so it is written without put; the reader
  // likewise fetches it with read instead of take.
  const uint64_t sum = sum_;
  if (std::fwrite(&sum, 1, sizeof sum, file_) != sizeof sum && error_.empty())
    error_ = std::string("cannot be written: ") + std::strerror(errno);
  // Buffered bytes reach the file here, so a full disk may show only now; the file is therefore
  // closed before the rename.
  if (std::fclose(file_) != 0 && error_.empty())
    error_ = std::string("cannot be written: ") + std::strerror(errno);
  file_ = nullptr;
  // Both names are in one folder, so rename swaps the file in one step: a reader sees the old file
  // or the whole new one. On failure the old one stays.
  if (error_.empty() && std::rename(temp_.c_str(), path_.c_str()) != 0)
    error_ = std::string("cannot be put in place: ") + std::strerror(errno);
  if (!error_.empty()) std::remove(temp_.c_str());
  return error_;
}

std::string readPictureCache(const std::function<bool(void*, size_t)>& read,
                             const PictureCacheStamp& want, const PictureCacheReader& to) {
  uint64_t sum = 0;
  auto take = [&](void* p, size_t n) {
    if (!read(p, n)) return false;
    sum = mixIn(sum, p, n);
    return true;
  };
  auto takeName = [&](std::string& s, size_t max) {
    uint16_t n = 0;
    if (!take(&n, sizeof n) || n > max) return false;
    s.resize(n);
    return n == 0 || take(s.data(), n);
  };
  char magic[sizeof kMagic];
  if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
    return "is not a picture cache";
  std::string build;
  int32_t display[2] = {};
  if (!takeName(build, kMaxBuild) || !take(display, sizeof display)) return "is cut short";
  if (build != want.build) return "is of another build";
  if (display[0] != want.displayW || display[1] != want.displayH)
    return "is of another display size";
  // Nothing one frame shows is larger than a few times the display.
  const int64_t maxPixels = 4 * int64_t(std::max(1, want.displayW)) * std::max(1, want.displayH);
  for (size_t entries = 0;; ++entries) {
    // The end mark has a turn of its own, so 4096 entries followed by the mark still pass.
    if (entries > kMaxEntries) return "has too many entries";
    uint8_t tag = 0;
    if (!take(&tag, 1)) return "is cut short";
    if (tag == kEndTag) {
      const uint64_t expect = sum;
      uint64_t stored = 0;
      if (!read(&stored, sizeof stored)) return "is cut short";
      if (stored != expect) return "is damaged (checksum)";
      char more;
      if (read(&more, 1)) return "goes on past its end";
      return {};
    }
    if (tag == kProbeTag) {
      CachedProbe p;
      int32_t size[2] = {};
      uint8_t solid = 0;
      if (!takeName(p.name, kMaxName) || !take(size, sizeof size) || !take(&solid, 1) ||
          !take(&p.color, sizeof p.color))
        return "is cut short";
      if (p.name.empty() || size[0] <= 0 || size[1] <= 0 || size[0] > kMaxSide ||
          size[1] > kMaxSide || solid > 1)
        return "has an impossible probe";
      p.w = size[0], p.h = size[1], p.solid = solid == 1;
      if (to.onProbe) to.onProbe(p);
      continue;
    }
    if (tag != kPictureTag) return "has an unknown entry";
    CachedPictureKey k;
    int32_t f[10] = {};
    if (!takeName(k.name, kMaxName) || !take(f, sizeof f)) return "is cut short";
    const int w = f[8], h = f[9];
    // The product is taken in 64 bits. On a 1920 x 1080 display the limit is 4 x 2073600 = 8294400
    // pixels, so 16384 x 506 passes and 16384 x 507 does not.
    if (k.name.empty() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        int64_t(w) * h > maxPixels)
      return "has an impossible picture";
    k.w = f[0], k.h = f[1], k.halfDegrees = f[2], k.flips = f[3];
    k.cropX = f[4], k.cropY = f[5], k.cropW = f[6], k.cropH = f[7];
    const PictureTarget t = to.onPicture ? to.onPicture(k, w, h) : PictureTarget{};
    if (!t.pixels || t.pitchPixels < w) return "was refused";
    // One take for each row matches the writer's put for each row, so the sum does not depend on
    // the destination's pitch.
    for (int y = 0; y < h; ++y)
      if (!take(t.pixels + size_t(y) * t.pitchPixels, size_t(w) * 4)) return "is cut short";
    if (to.onPictureDone) to.onPictureDone();
  }
}

std::string readPictureCacheFile(const std::string& path, const PictureCacheStamp& want,
                                 const PictureCacheReader& to) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? "missing" : "cannot be opened";
  struct stat st {};
  // Asks about the open descriptor and not the path, so the file checked is the one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "is not a plain file";
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return "cannot be opened";
  }
  // Picture rows are read straight into their destination.
  std::setvbuf(f, nullptr, _IOFBF, 64 * 1024);
  const std::string why =
      readPictureCache([f](void* p, size_t n) { return std::fread(p, 1, n, f) == n; }, want, to);
  std::fclose(f);
  return why;
}

bool pictureCacheFits(const std::string& path, const PictureCacheStamp& stamp) {
  bool reached = false;  // the stamp fitted and a picture came
  PictureCacheReader to;
  to.onProbe = [](const CachedProbe&) {};
  // Refusing the first picture stops the read before its pixels. By then the stamp and that
  // picture's key have passed, which reached records; a file with no pictures is read to its end
  // and fits if it is whole.
  to.onPicture = [&](const CachedPictureKey&, int, int) {
    reached = true;
    return PictureTarget{};
  };
  to.onPictureDone = [] {};
  const bool whole = readPictureCacheFile(path, stamp, to).empty();
  return whole || reached;
}

}  // namespace platform
