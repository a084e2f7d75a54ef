#pragma once
// The software renderer's picture cache: the ready-made pictures a screen's
// first frame showed, kept in a file of the user's cache folder, so the next
// start (or the next visit of the screen) copies them instead of drawing them.
//
// A file holds one screen at one display size, for one build. Its entries are
// the picture probes (native size, one colour or not) and the ready-made
// pictures (their key and pixels), then an end mark with a checksum of all
// that came before. Every field is checked as it is read: a file of another
// build or display size, or a damaged, cut or foreign one, is refused as a
// whole (nothing read from it is kept) and drawn anew. Plain C++: the fuzz
// build reads files with it too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A ready-made picture: the name, the size asked for, its turn (half degrees)
// and mirroring, and the visible window of a backdrop (crop w 0: all of it).
struct CachedPictureKey {
  std::string name;
  int w = 0, h = 0, halfDegrees = 0, flips = 0;
  int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
};

// What a picture's probe found: its native size and whether it is one colour.
struct CachedProbe {
  std::string name;
  int w = 0, h = 0;
  bool solid = false;
  uint32_t color = 0;
};

// What makes a file fit: the build that wrote it and the display size it was drawn for.
struct PictureCacheStamp {
  std::string build;
  int displayW = 0, displayH = 0;
};

// The stamp of this build: its id (version and sources) with the program
// file's size and time, so every new build (another compiler's or flags'
// pixels too) draws its pictures once. Empty when the program file is
// unknown (then nothing is kept).
std::string pictureCacheBuild(const std::string& build);

// Where a screen's file goes: folder/pictures-SCREEN.cache; empty when the
// screen's name is not a plain one (letters, digits, '_' and '-').
std::string pictureCachePath(const std::string& folder, const std::string& screen);

// The user's cache folder for the game: $XDG_CACHE_HOME/morvane, else
// $HOME/.cache/morvane; empty when neither is set.
std::string userPictureCacheFolder();

// Removes what writes cut short (a crash, a kill) left in the cache folder:
// only the writer's own temporary files ("pictures-SCREEN.cache.tmp.XXXXXX",
// plain files of this user), only ones untouched for olderThanSeconds (another
// copy of the game may be writing one right now), never through a link. The
// number removed.
int removeStalePictureCacheTemps(const std::string& folder, int64_t olderThanSeconds = 60);

// Writes one file, entry by entry (each call may run on another thread than
// the last, one at a time): a temporary file beside the final one, renamed
// over it by finish(). Any failure is kept and reported by finish().
class PictureCacheWriter {
 public:
  explicit PictureCacheWriter(std::string path) : path_(std::move(path)) {}
  ~PictureCacheWriter();
  PictureCacheWriter(const PictureCacheWriter&) = delete;
  PictureCacheWriter& operator=(const PictureCacheWriter&) = delete;

  void begin(const PictureCacheStamp& stamp);
  // pixels: w x h of 0xAARRGGBB, row-major, top row first.
  void picture(const CachedPictureKey& key, int w, int h, const uint32_t* pixels);
  void probe(const CachedProbe& p);
  // Ends the file and puts it in place; the reason when anything failed, else empty.
  std::string finish();

 private:
  void put(const void* data, size_t size);
  template <class T>
  void putValue(const T& v) {
    put(&v, sizeof v);
  }
  void putName(const std::string& s);

  std::string path_, temp_;
  std::FILE* file_ = nullptr;
  std::string error_;
  uint64_t sum_ = 0;
};

// Where the reader puts a ready-made picture's pixels: a w x h destination
// with rows pitchPixels apart, or null to refuse the file.
struct PictureTarget {
  uint32_t* pixels = nullptr;
  int pitchPixels = 0;
};

struct PictureCacheReader {
  // The probes and pictures as they are read (a later failure refuses the file:
  // the caller then drops what it was given).
  std::function<void(const CachedProbe&)> onProbe;
  std::function<PictureTarget(const CachedPictureKey&, int w, int h)> onPicture;
  // Called once the picture's pixels are in place.
  std::function<void()> onPictureDone;
};

// Reads a file through read (fills exactly n bytes, false at the end or on a
// failure). Empty when the whole file was taken; else why it was refused.
std::string readPictureCache(const std::function<bool(void*, size_t)>& read,
                             const PictureCacheStamp& want, const PictureCacheReader& to);

// The same from a file; "missing" when there is none.
std::string readPictureCacheFile(const std::string& path, const PictureCacheStamp& want,
                                 const PictureCacheReader& to);

// True when the file at path is of this build and display size (its pictures
// are not read: a first frame would take them, unless the rest is damaged).
bool pictureCacheFits(const std::string& path, const PictureCacheStamp& stamp);

}  // namespace platform
